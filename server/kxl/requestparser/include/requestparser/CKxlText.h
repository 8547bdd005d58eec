// The acetate TEXT object: a label drawn at one point with a TEXTMARKERSYMBOL.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlText : public IKxlObject {
 public:
  // The point (with a reference for the caller), or null.
  virtual IVemMultiPoint* getGeometry() = 0;
  // The TEXTMARKERSYMBOL element (with a reference), or null.
  virtual IKxlTextMarkerSymbol* getSymbol() = 0;
  virtual CKxlValue* getLabel() = 0;
};

class REQUESTPARSER_EXPORT CKxlText : public CKxlElement<IKxlText> {
 public:
  explicit CKxlText(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlText); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IVemMultiPoint* getGeometry() override { return m_geometry.shareRef(); }
  IKxlTextMarkerSymbol* getSymbol() override { return m_symbol.shareRef(); }
  CKxlValue* getLabel() override { return &m_label; }
  // 69 without label, 70 without a position of two numbers, 71 without TEXTMARKERSYMBOL
  // child, else the symbol's result (the symbol stays held whatever it is).
  int read(const kxl::Node* element);

 protected:
  ~CKxlText() override = default;

 private:
  VemRef<IVemMultiPoint> m_geometry;
  VemRef<CKxlTextMarkerSymbol> m_symbol;
  CKxlValue m_label{m_context.borrowFormatter()};
};
