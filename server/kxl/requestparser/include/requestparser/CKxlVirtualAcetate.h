// The virtual acetate point, line and polygon: an OBJECT whose geometry is a MULTIPOINT,
// POLYLINE, POLYGON with rings or ENVELOPE element next to a symbol element. They take
// both from the OBJECT's children and answer the interfaces of the acetate forms.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlAcetateGeometry.h"
#include "requestparser/CKxlEnvelopeElement.h"

// The form's geometry element and symbol, read from the OBJECT element.
template <class Interface, class Geometry>
class CKxlVirtualAcetateShape : public CKxlElement<Interface> {
 public:
  // The geometry element's geometry as the form's kind (with a reference), or null.
  Geometry* getGeometry() override;
  IKxlSymbol* getSymbol() override { return m_symbol.shareRef(); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // Reads the OBJECT element: 1 once a symbol is held, else the form's missing-symbol
  // code or the failure of the geometry element or symbol that ends the walk.
  int read(const kxl::Node* object);

 protected:
  explicit CKxlVirtualAcetateShape(const CKxlParseContext* context) : CKxlElement<Interface>(context) {}
  ~CKxlVirtualAcetateShape() override = default;

  VemRef<IKxlGeometryElement> m_geometryElement;
  VemRef<IKxlSymbol> m_symbol;
};

// Instantiated and exported by the library; declared before the classes below derive
// from them, so that the export applies.
extern template class REQUESTPARSER_EXPORT CKxlVirtualAcetateShape<IKxlAcetatePoint, IVemMultiPoint>;
extern template class REQUESTPARSER_EXPORT CKxlVirtualAcetateShape<IKxlAcetateLine, IVemPolyline>;
extern template class REQUESTPARSER_EXPORT CKxlVirtualAcetateShape<IKxlAcetatePolygon, IVemPolygon>;

class REQUESTPARSER_EXPORT CKxlVirtualAcetatePoint : public CKxlVirtualAcetateShape<IKxlAcetatePoint, IVemMultiPoint> {
 public:
  explicit CKxlVirtualAcetatePoint(const CKxlParseContext* context) : CKxlVirtualAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetatePoint); }
};

class REQUESTPARSER_EXPORT CKxlVirtualAcetateLine : public CKxlVirtualAcetateShape<IKxlAcetateLine, IVemPolyline> {
 public:
  explicit CKxlVirtualAcetateLine(const CKxlParseContext* context) : CKxlVirtualAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetateLine); }
};

class REQUESTPARSER_EXPORT CKxlVirtualAcetatePolygon : public CKxlVirtualAcetateShape<IKxlAcetatePolygon, IVemPolygon> {
 public:
  explicit CKxlVirtualAcetatePolygon(const CKxlParseContext* context) : CKxlVirtualAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetatePolygon); }
};
