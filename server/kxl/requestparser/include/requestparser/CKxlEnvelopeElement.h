// The ENVELOPE element: a rectangle given by its four bounds, with an optional name
// ("Initial_Extent", "Extent_Limit") and the reaspect switch.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

// What the geometry elements share with ENVELOPE: reading, and the geometry read.
class REQUESTPARSER_EXPORT IKxlGeometryElement : public IKxlObject {
 public:
  // 1 or the element's failure code.
  virtual int read(const kxl::Node* element) = 0;
  // The geometry with a reference for the caller, or null.
  virtual IVemGeometry* getGeometry() = 0;
};

class REQUESTPARSER_EXPORT IKxlEnvelope : public IKxlGeometryElement {
 public:
  // The envelope object with a reference for the caller (empty until read succeeds).
  virtual IVemEnvelope* getEnvelope() = 0;
  virtual CKxlValue* getMinX() = 0;
  virtual CKxlValue* getMinY() = 0;
  virtual CKxlValue* getMaxX() = 0;
  virtual CKxlValue* getMaxY() = 0;
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getReaspect() = 0;
};

class REQUESTPARSER_EXPORT CKxlEnvelopeElement : public CKxlElement<IKxlEnvelope> {
 public:
  explicit CKxlEnvelopeElement(const CKxlParseContext* context) : CKxlElement(context) {}
  // 24, 9000, 9071 and 9101 (the geometry elements' interface).
  void* queryInterface(long id) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // 27 to 30 for the first missing bound, else 1; the bounds are taken as they come.
  int read(const kxl::Node* element) override;
  // The envelope as a new polygon.
  IVemGeometry* getGeometry() override { return m_envelope ? m_envelope->toPolygon() : nullptr; }
  IVemEnvelope* getEnvelope() override { return m_envelope.shareRef(); }
  CKxlValue* getMinX() override { return &m_minX; }
  CKxlValue* getMinY() override { return &m_minY; }
  CKxlValue* getMaxX() override { return &m_maxX; }
  CKxlValue* getMaxY() override { return &m_maxY; }
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getReaspect() override { return &m_reaspect; }

 protected:
  ~CKxlEnvelopeElement() override = default;

 private:
  VemRef<CVemEnvelopeImpl> m_envelope{new CVemEnvelopeImpl};
  CKxlValue m_minX{m_context.borrowFormatter()};
  CKxlValue m_minY{m_context.borrowFormatter()};
  CKxlValue m_maxX{m_context.borrowFormatter()};
  CKxlValue m_maxY{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_reaspect{m_context.borrowFormatter()};
};
