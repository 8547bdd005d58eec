// The acetate geometry objects POINT, LINE and POLYGON, whose `coords` text holds the
// coordinates and whose first child element is the symbol that draws them, and the
// interfaces they share with the virtual forms (CKxlVirtualAcetate.h).
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementIds.h"

// What the map service asks of an acetate point, line or polygon: the geometry (with a
// reference for the caller: a multipoint, polyline or polygon, or null) and the symbol
// element (with a reference, or null).
class REQUESTPARSER_EXPORT IKxlAcetatePoint : public IKxlObject {
 public:
  virtual IVemMultiPoint* getGeometry() = 0;
  virtual IKxlSymbol* getSymbol() = 0;
};

class REQUESTPARSER_EXPORT IKxlAcetateLine : public IKxlObject {
 public:
  virtual IVemPolyline* getGeometry() = 0;
  virtual IKxlSymbol* getSymbol() = 0;
};

class REQUESTPARSER_EXPORT IKxlAcetatePolygon : public IKxlObject {
 public:
  virtual IVemPolygon* getGeometry() = 0;
  virtual IKxlSymbol* getSymbol() = 0;
};

// The part the three acetate forms share: the geometry they hold and the symbol read
// from their first child element.
template <class Interface, class Geometry>
class CKxlAcetateShape : public CKxlElement<Interface> {
 public:
  Geometry* getGeometry() override { return m_geometry.shareRef(); }
  IKxlSymbol* getSymbol() override { return m_symbol.shareRef(); }

 protected:
  explicit CKxlAcetateShape(const CKxlParseContext* context) : CKxlElement<Interface>(context) {}
  ~CKxlAcetateShape() override = default;
  // The symbol from the first child element: 1, `missingCode` without one, 76 for a tag
  // that is no symbol, or the symbol's own failure.
  int readSymbol(const kxl::Node* element, int missingCode);
  // Appends the symbol's text, when one is held, and the closing tag.
  void appendSymbolAndClose(CVemUString& out, CFormatter* formatter, const UChar* closeTag);

  VemRef<Geometry> m_geometry;
  VemRef<IKxlSymbol> m_symbol;
};

class REQUESTPARSER_EXPORT CKxlAcetatePoint : public CKxlAcetateShape<IKxlAcetatePoint, IVemMultiPoint> {
 public:
  explicit CKxlAcetatePoint(const CKxlParseContext* context) : CKxlAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetatePoint); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // 57 without coordinates, 126 with fewer than two numbers, 58 without a symbol child,
  // 76 or the symbol's failure, else 1.
  int read(const kxl::Node* element);
};

class REQUESTPARSER_EXPORT CKxlAcetateLine : public CKxlAcetateShape<IKxlAcetateLine, IVemPolyline> {
 public:
  explicit CKxlAcetateLine(const CKxlParseContext* context) : CKxlAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetateLine); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // 59 without coords, 127 without a coordinate separator, 60 without numbers, 61 for an
  // odd count, 62 without a symbol child, 76 or the symbol's failure, else 1.
  int read(const kxl::Node* element);
};

class REQUESTPARSER_EXPORT CKxlAcetatePolygon : public CKxlAcetateShape<IKxlAcetatePolygon, IVemPolygon> {
 public:
  explicit CKxlAcetatePolygon(const CKxlParseContext* context) : CKxlAcetateShape(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAcetatePolygon); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // 63 without coords (the OBJECT then reads a virtual polygon), 128, 64, 65 and 66 as
  // the line's codes, 76 or the symbol's failure, else 1.
  int read(const kxl::Node* element);
};
