// The geometry elements MULTIPOINT, POLYLINE and POLYGON: each reads its coordinates
// (COORDS text in the request's separators, or POINT elements) into a geomkit geometry
// and writes the geometry back as POINT lines.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlMultiPoint : public IKxlGeometryElement {};
class REQUESTPARSER_EXPORT IKxlPolyline : public IKxlGeometryElement {};
class REQUESTPARSER_EXPORT IKxlPolygon : public IKxlGeometryElement {};

// What the three share: the geometry held and the answer to the geometry interface and
// to the class's own.
template <class Interface>
class CKxlGeometryElement : public CKxlElement<Interface> {
 public:
  // 24, 9000, 9101 and the class's own id.
  void* queryInterface(long id) override {
    if (id == IID_IKxlGeometryElement) {
      this->addRef();
      return static_cast<IKxlGeometryElement*>(this);
    }
    return this->answerInterface(id, m_ownId);
  }
  IVemGeometry* getGeometry() override { return m_geometry.shareRef(); }

 protected:
  CKxlGeometryElement(const CKxlParseContext* context, long ownId) : CKxlElement<Interface>(context), m_ownId(ownId) {}
  ~CKxlGeometryElement() override = default;

  VemRef<IVemGeometry> m_geometry;

 private:
  long m_ownId;
};

class REQUESTPARSER_EXPORT CKxlMultiPointElement : public CKxlGeometryElement<IKxlMultiPoint> {
 public:
  explicit CKxlMultiPointElement(const CKxlParseContext* context) : CKxlGeometryElement(context, IID_IKxlMultiPoint) {}
  // 1, or 44 when the points cannot be read; another tag is accepted without geometry.
  int read(const kxl::Node* element) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
};

class REQUESTPARSER_EXPORT CKxlPolylineElement : public CKxlGeometryElement<IKxlPolyline> {
 public:
  explicit CKxlPolylineElement(const CKxlParseContext* context) : CKxlGeometryElement(context, IID_IKxlPolyline) {}
  // Every PATH below the polyline is a path; a PATH nested in another keeps its POINTs
  // to itself. 1, or 45 without PATH or with a PATH whose points cannot be read.
  int read(const kxl::Node* element) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
};

class REQUESTPARSER_EXPORT CKxlPolygonElement : public CKxlGeometryElement<IKxlPolygon> {
 public:
  explicit CKxlPolygonElement(const CKxlParseContext* context) : CKxlGeometryElement(context, IID_IKxlPolygon) {}
  // 1, or 46 without RING and HOLE or with a ring or hole that cannot be read. Outer
  // rings are stored clockwise and holes counter-clockwise, whatever order they came in.
  int read(const kxl::Node* element) override;
  // Each HOLE is written after its RING, at the same level.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
};
