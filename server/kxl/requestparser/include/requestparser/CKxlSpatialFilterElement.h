// The SPATIALFILTER element of a spatial query: a geometry (POLYGON, POLYLINE,
// MULTIPOINT or ENVELOPE), the spatial relation asked for, an optional buffer and the
// coordinate system of the geometry.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class IKxlBuffer;

class REQUESTPARSER_EXPORT IKxlSpatialFilter : public IKxlObject {
 public:
  // Each with a reference for the caller, or null.
  virtual IKxlBuffer* getBuffer() = 0;
  virtual IVemGeometry* getGeometry() = 0;
  virtual IKxlCoordSys* getFilterCoordSys() = 0;
  virtual CKxlValue& getRelation() = 0;
};

class REQUESTPARSER_EXPORT CKxlSpatialFilterElement : public CKxlElement<IKxlSpatialFilter> {
 public:
  // The constructor and the destructor are defined where IKxlBuffer is complete: the
  // buffer's holder releases it.
  explicit CKxlSpatialFilterElement(const CKxlParseContext* context);
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlSpatialFilter); }
  // 43 without a relation (before any child is read), 42 without a geometry, or the
  // code of a failing child. Only the first geometry counts.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlBuffer* getBuffer() override;
  IVemGeometry* getGeometry() override { return m_geometry ? m_geometry->getGeometry() : nullptr; }
  IKxlCoordSys* getFilterCoordSys() override { return m_filterCoordSys.shareRef(); }
  CKxlValue& getRelation() override { return m_relation; }

 protected:
  ~CKxlSpatialFilterElement() override;

 private:
  CKxlValue m_relation{m_context.borrowFormatter()};
  VemRef<IKxlBuffer> m_buffer;
  VemRef<IKxlGeometryElement> m_geometry;
  VemRef<IKxlCoordSys> m_filterCoordSys;
};
