// createSymbolElement: the symbol element for a symbol tag of a renderer or an acetate
// object. TEXTMARKERSYMBOL and CHARTVALUE are made by their parents only.
#include "corekit/VemRef.h"
#include "requestparser/CKxlLineFillSymbols.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/CKxlTextSymbols.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

template <class T>
int makeSymbol(T* symbol, const Node* element, IKxlSymbol*& out) {
  VemRef<T> held(symbol);
  int result = held ? held->read(element) : KXL_FAILURE;  // null: out of memory
  if (result != KXL_SUCCESS) {
    out = nullptr;
    return result;
  }
  out = held.detach();
  return KXL_SUCCESS;
}

}  // namespace

int createSymbolElement(const Node* element, IKxlSymbol*& out, const CVemUString& fieldQualifier,
                        const CKxlParseContext* context) {
  if (!element) return KXL_SYMBOL_UNKNOWN;
  if (tagIs(element, "SIMPLEMARKERSYMBOL")) return makeSymbol(new CKxlSimpleMarkerSymbol(context), element, out);
  if (tagIs(element, "TRUETYPEMARKERSYMBOL"))
    return makeSymbol(new CKxlTrueTypeMarkerSymbol(fieldQualifier, context), element, out);
  if (tagIs(element, "RASTERMARKERSYMBOL")) return makeSymbol(new CKxlRasterMarkerSymbol(context), element, out);
  if (tagIs(element, "CALLOUTMARKERSYMBOL")) return makeSymbol(new CKxlCalloutMarkerSymbol(context), element, out);
  if (tagIs(element, "SIMPLELINESYMBOL")) return makeSymbol(new CKxlSimpleLineSymbol(context), element, out);
  if (tagIs(element, "HASHLINESYMBOL")) return makeSymbol(new CKxlHashLineSymbol(context), element, out);
  if (tagIs(element, "RASTERSHIELDSYMBOL")) return makeSymbol(new CKxlRasterShieldSymbol(context), element, out);
  if (tagIs(element, "SIMPLEFILLSYMBOL")) return makeSymbol(new CKxlSimpleFillSymbol(context), element, out);
  if (tagIs(element, "SIMPLEPOLYGONSYMBOL")) return makeSymbol(new CKxlSimplePolygonSymbol(context), element, out);
  if (tagIs(element, "RASTERFILLSYMBOL")) return makeSymbol(new CKxlRasterFillSymbol(context), element, out);
  if (tagIs(element, "GRADIENTFILLSYMBOL")) return makeSymbol(new CKxlGradientFillSymbol(context), element, out);
  if (tagIs(element, "TEXTSYMBOL")) return makeSymbol(new CKxlTextSymbol(context), element, out);
  if (tagIs(element, "SHIELDSYMBOL")) return makeSymbol(new CKxlShieldSymbol(context), element, out);
  if (tagIs(element, "CHARTSYMBOL")) return makeSymbol(new CKxlChartSymbol(fieldQualifier, context), element, out);
  return KXL_SYMBOL_UNKNOWN;
}

int createSymbolElement(const Node* element, IKxlSymbol*& out, const CKxlParseContext* context) {
  return createSymbolElement(element, out, CVemUString(), context);
}
