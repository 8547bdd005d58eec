// CKxlEnvelope: an ENVELOPE element of the map properties (initial extent, extent limit) with
// its envelope.
#pragma once
#include <unicode/numfmt.h>

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestobjects/CKxlObject.h"

class REQUESTOBJECTS_EXPORT CKxlEnvelope : public CKxlObject {
 public:
  CKxlEnvelope() = default;
  static const char* tagName() { return "ENVELOPE"; }

  bool read(IKxlObject* element) override;
  void toString(CVemUString& out) override;
  // Without a format the element's own text; with one, the corners formatted by it.
  void getInfo(CVemUString& out, icu::NumberFormat* format);
  // With a reference, or null.
  IVemEnvelope* getVemEnvelope() { return m_envelope.shareRef(); }
  // The envelope as a polygon with a reference, or null without envelope.
  virtual IVemGeometry* getVemGeometry();
  // The envelope cannot be replaced: always false.
  virtual bool setVemGeometry(IVemGeometry* geometry);

 protected:
  ~CKxlEnvelope() override;

 private:
  VemRef<IVemEnvelope> m_envelope;
  CVemUString m_keptText;
  CVemUString m_name;
};
