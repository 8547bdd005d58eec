// The geocode EXTENSION of a layer: the geocoding style (GCSTYLE) with its spelling
// sensitivity and offsets, and the GCFIELD children that bind the style's fields to the
// layer's fields.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/IKxlExtension.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlGCField : public IKxlObject {
 public:
  virtual CKxlValue* getId() = 0;
  virtual CKxlValue* getName() = 0;
};

class REQUESTPARSER_EXPORT IKxlGeocodeExtension : public IKxlExtension {
 public:
  // The GCFIELD elements, with a reference on the list.
  virtual CVemObjectList* getGCFields() = 0;
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getSpellingSensitivity() = 0;
  virtual CKxlValue* getSideOffset() = 0;
  virtual CKxlValue* getSideOffsetUnits() = 0;
  virtual CKxlValue* getEndOffset() = 0;
};

class REQUESTPARSER_EXPORT CKxlGCField : public CKxlElement<IKxlGCField> {
 public:
  explicit CKxlGCField(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlGCField); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getId() override { return &m_id; }
  CKxlValue* getName() override { return &m_name; }
  // 51 without id, 52 without name, else 1.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlGeocodeExtension : public CKxlElement<IKxlGeocodeExtension> {
 public:
  explicit CKxlGeocodeExtension(const CKxlParseContext* context) : CKxlElement(context) {}
  // 24, 9000, 9088 and 9090.
  void* queryInterface(long id) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getType() override { return &m_type; }
  CVemObjectList* getGCFields() override { return m_fields.shareRef(); }
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getSpellingSensitivity() override { return &m_spellingSensitivity; }
  CKxlValue* getSideOffset() override { return &m_sideOffset; }
  CKxlValue* getSideOffsetUnits() override { return &m_sideOffsetUnits; }
  CKxlValue* getEndOffset() override { return &m_endOffset; }
  // 48 without GCSTYLE, 49 without its name, the first failing GCFIELD's code, 50
  // without any GCFIELD, else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlGeocodeExtension() override = default;

 private:
  CKxlValue m_type{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_fields{new CVemObjectList};
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_spellingSensitivity{m_context.borrowFormatter()};
  CKxlValue m_sideOffset{m_context.borrowFormatter()};
  CKxlValue m_sideOffsetUnits{m_context.borrowFormatter()};
  CKxlValue m_endOffset{m_context.borrowFormatter()};
};
