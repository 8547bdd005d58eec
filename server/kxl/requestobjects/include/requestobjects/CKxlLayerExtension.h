// CKxlLayerExtension: an EXTENSION of a layer (stored queries, extraction, ...) kept with its
// type and text; CKxlLayerExtensionGC: the geocode extension with its geocoding style.
#pragma once
#include "corekit/VemRef.h"
#include "requestobjects/CKxlGeoStyle.h"
#include "requestobjects/CKxlObject.h"

class REQUESTOBJECTS_EXPORT CKxlLayerExtension : public CKxlObject {
 public:
  CKxlLayerExtension() = default;
  static const char* tagName() { return "EXTENSION"; }

  bool read(IKxlObject* element) override;
  virtual const CVemUString& getType() const { return m_type; }
  void toString(CVemUString& out) override { out.append(m_keptText); }

 protected:
  ~CKxlLayerExtension() override;

  CVemUString m_type;
  CVemUString m_keptText;
};

class REQUESTOBJECTS_EXPORT CKxlLayerExtensionGC : public CKxlLayerExtension {
 public:
  CKxlLayerExtensionGC() = default;
  static const char* typeName() { return "geocode"; }

  // False for an element that is no geocode extension.
  bool read(IKxlObject* element) override;
  const CVemUString& getType() const override { return m_type; }
  void toString(CVemUString& out) override;
  // With a reference, or null before read.
  CKxlGeoStyle* getGeoStyle() { return m_style.shareRef(); }

 protected:
  ~CKxlLayerExtensionGC() override;

 private:
  VemRef<CKxlGeoStyle> m_style;
};
