// The children that symbols, renderers, value classes, acetate objects, queries, filters,
// buffers, addresses and layer extensions hold: every getter hands the caller a
// reference of its own, and an element gives up its own references when it goes.
#include <functional>
#include <string>
#include <type_traits>

#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "requestparser/CKxlAcetateGeometry.h"
#include "requestparser/CKxlAddressElement.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlExtractExtension.h"
#include "requestparser/CKxlGeocodeExtension.h"
#include "requestparser/CKxlGeometryElement.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlLineFillSymbols.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/CKxlNorthArrow.h"
#include "requestparser/CKxlObjectElement.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/CKxlScaleBar.h"
#include "requestparser/CKxlSpatialFilterElement.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/CKxlText.h"
#include "requestparser/CKxlTextSymbols.h"
#include "requestparser/CKxlValueClasses.h"
#include "requestparser/CKxlVirtualAcetate.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class HeldChildrenTest : public KxlContextTest {};

struct Case {
  const char* name;
  std::function<void(const CKxlParseContext*)> check;
};

// Reads `xml` into the element `make` gives (a new one) and takes its child, a `Child`,
// twice through `get`. Each call hands the caller a reference of its own, and releasing
// the element gives up the element's reference, so the caller's two are all that is left.
template <class Child, class Make, class Parent, class Got>
Case heldChild(const char* name, std::string xml, Make make, Got* (Parent::*get)()) {
  return {name, [=](const CKxlParseContext* context) {
            ParsedXml parsed(xml);
            ASSERT_NE(parsed.root(), nullptr);
            auto* made = make(context);
            VemRef<std::remove_pointer_t<decltype(made)>> element(made);
            ASSERT_EQ(element->read(parsed.root()), KXL_SUCCESS);
            VemRef<Child> first(static_cast<Child*>((element.get()->*get)()));
            ASSERT_TRUE(first);
            EXPECT_EQ(first->refCount(), 2);  // the element's and the caller's
            VemRef<Child> second(static_cast<Child*>((element.get()->*get)()));
            EXPECT_EQ(second, first);
            EXPECT_EQ(first->refCount(), 3);
            element.reset();
            EXPECT_EQ(first->refCount(), 2);
          }};
}

// Makers of the elements: over the parse context with an empty field prefix or qualifier
// where the constructor takes one, or over the parse context alone.
template <class T>
auto withPrefix() {
  return [](const CKxlParseContext* context) { return new T(CVemUString(), context); };
}
template <class T>
auto withQualifier() {
  return [](const CKxlParseContext* context) { return new T(context, CVemUString()); };
}
template <class T>
auto plain() {
  return [](const CKxlParseContext* context) { return new T(context); };
}

const char* const kSimpleRenderer = "<SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER>";
const char* const kValueMapClasses =
    "<EXACT value='1'><SIMPLEFILLSYMBOL/></EXACT><RANGE lower='1' upper='2'><SIMPLEFILLSYMBOL/></RANGE>"
    "<OTHER><SIMPLEFILLSYMBOL/></OTHER>";
const char* const kRasterClasses = "<RASTER_EXACT value='1'/><RASTER_RANGE lower='1' upper='2'/><RASTER_OTHER/>";
const char* const kSquare = "<POLYGON><RING><COORDS>0 0;0 1;1 1;1 0</COORDS></RING></POLYGON>";
const char* const kStoredQuery =
    "<STOREDQUERY name='q'><QUERY where='a = 1'/><SQVAR name='v'><FIELD name='a' type='1'/></SQVAR></STOREDQUERY>";

TEST_F(HeldChildrenTest, GettersShareAndTheElementReleasesItsOwn) {
  context.setVersion(u"1.1", -1);
  const std::string valueMap =
      std::string("<VALUEMAPRENDERER lookupfield='f'>") + kValueMapClasses + "</VALUEMAPRENDERER>";
  const std::string raster = std::string("<RASTER_RENDERER>") + kRasterClasses + "</RASTER_RENDERER>";
  const std::string spatialQuery =
      std::string("<SPATIALQUERY><FILTERCOORDSYS id='4326'/><SPATIALFILTER relation='r'>") + kSquare +
      "</SPATIALFILTER></SPATIALQUERY>";
  const std::string filter =
      std::string("<SPATIALFILTER relation='r'><BUFFER distance='1'/><FILTERCOORDSYS id='4326'/>") + kSquare +
      "</SPATIALFILTER>";
  const std::string extract =
      "<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE file='f'><OUTPUTFIELD alias='A' name='a'/></OUTPUTFILE>"
      "</EXTRACTPARAMS></EXTENSION>";
  const std::string storedQueries =
      std::string("<EXTENSION type='storedquery'><STOREDQUERIES>") + kStoredQuery + "</STOREDQUERIES></EXTENSION>";
  const Case cases[] = {
      // Renderers and value classes.
      heldChild<CKxlSimpleFillSymbol>("simple renderer's symbol", kSimpleRenderer,
                                      withPrefix<CKxlSimpleRendererElement>(), &CKxlSimpleRendererElement::getSymbol),
      heldChild<CVemObjectList>("group renderer's list",
                                std::string("<GROUPRENDERER>") + kSimpleRenderer + "</GROUPRENDERER>",
                                withPrefix<CKxlGroupRendererElement>(), &CKxlGroupRendererElement::getRenderers),
      heldChild<CKxlSimpleRendererElement>(
          "scale-dependent renderer's renderer",
          std::string("<SCALEDEPENDENTRENDERER>") + kSimpleRenderer + "</SCALEDEPENDENTRENDERER>",
          withPrefix<CKxlScaleDependentRendererElement>(), &CKxlScaleDependentRendererElement::getRenderer),
      heldChild<CVemObjectList>("value-map renderer's exacts", valueMap, withPrefix<CKxlValueMapRendererElement>(),
                                &CKxlValueMapRendererElement::getExacts),
      heldChild<CVemObjectList>("value-map renderer's ranges", valueMap, withPrefix<CKxlValueMapRendererElement>(),
                                &CKxlValueMapRendererElement::getRanges),
      heldChild<CKxlOtherElement>("value-map renderer's other", valueMap, withPrefix<CKxlValueMapRendererElement>(),
                                  &CKxlValueMapRendererElement::getOther),
      heldChild<CKxlOtherElement>("value-map label renderer's other",
                                  std::string("<VALUEMAPLABELRENDERER lookupfield='f' labelfield='g'>") +
                                      kValueMapClasses + "</VALUEMAPLABELRENDERER>",
                                  withPrefix<CKxlValueMapLabelRendererElement>(),
                                  &CKxlValueMapLabelRendererElement::getOther),
      heldChild<CKxlTextSymbol>(
          "simple label renderer's symbol", "<SIMPLELABELRENDERER field='f'><TEXTSYMBOL/></SIMPLELABELRENDERER>",
          withPrefix<CKxlSimpleLabelRendererElement>(), &CKxlSimpleLabelRendererElement::getSymbol),
      heldChild<CVemObjectList>("raster renderer's exacts", raster, plain<CKxlRasterRendererElement>(),
                                &CKxlRasterRendererElement::getExacts),
      heldChild<CVemObjectList>("raster renderer's ranges", raster, plain<CKxlRasterRendererElement>(),
                                &CKxlRasterRendererElement::getRanges),
      heldChild<CKxlRasterOtherElement>("raster renderer's other", raster, plain<CKxlRasterRendererElement>(),
                                        &CKxlRasterRendererElement::getOther),
      heldChild<CKxlSimpleFillSymbol>("exact's symbol", "<EXACT value='1'><SIMPLEFILLSYMBOL/></EXACT>",
                                      withPrefix<CKxlExactElement>(), &CKxlExactElement::getSymbol),
      heldChild<CVemObjectList>("chart symbol's values", "<CHARTSYMBOL><CHARTVALUE value='1'/></CHARTSYMBOL>",
                                withPrefix<CKxlChartSymbol>(), &CKxlChartSymbol::getChartValues),
      // Acetate objects.
      heldChild<CKxlSimpleMarkerSymbol>("point's symbol", "<POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT>",
                                        plain<CKxlAcetatePoint>(), &CKxlAcetatePoint::getSymbol),
      heldChild<CVemMultiPointImpl>("point's geometry", "<POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT>",
                                    plain<CKxlAcetatePoint>(), &CKxlAcetatePoint::getGeometry),
      heldChild<CVemPolylineImpl>("line's geometry", "<LINE coords='0 0;1 1'><SIMPLELINESYMBOL/></LINE>",
                                  plain<CKxlAcetateLine>(), &CKxlAcetateLine::getGeometry),
      heldChild<CVemPolygonImpl>("polygon's geometry", "<POLYGON coords='0 0;0 1;1 1'><SIMPLEFILLSYMBOL/></POLYGON>",
                                 plain<CKxlAcetatePolygon>(), &CKxlAcetatePolygon::getGeometry),
      heldChild<CKxlTextMarkerSymbol>("text's symbol", "<TEXT label='a' coords='1 2'><TEXTMARKERSYMBOL/></TEXT>",
                                      plain<CKxlText>(), &CKxlText::getSymbol),
      heldChild<CVemMultiPointImpl>("text's geometry", "<TEXT label='a' coords='1 2'><TEXTMARKERSYMBOL/></TEXT>",
                                    plain<CKxlText>(), &CKxlText::getGeometry),
      heldChild<CVemMultiPointImpl>("scale bar's geometry", "<SCALEBAR coords='1 2'/>", plain<CKxlScaleBar>(),
                                    &CKxlScaleBar::getGeometry),
      heldChild<CVemMultiPointImpl>("north arrow's geometry", "<NORTHARROW type='1' coords='1 2'/>",
                                    plain<CKxlNorthArrow>(), &CKxlNorthArrow::getGeometry),
      heldChild<CKxlAcetatePoint>(
          "object's drawing",
          "<OBJECT units='pixel'><COORDSYS id='4326'/><POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT></OBJECT>",
          plain<CKxlObjectElement>(), &CKxlObjectElement::getObject),
      heldChild<CKxlCoordSysElement>(
          "object's coordinate system",
          "<OBJECT units='pixel'><COORDSYS id='4326'/><POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT></OBJECT>",
          plain<CKxlObjectElement>(), &CKxlObjectElement::getCoordSys),
      heldChild<CKxlSimpleFillSymbol>("virtual polygon's symbol",
                                      std::string("<OBJECT units='pixel'>") + kSquare + "<SIMPLEFILLSYMBOL/></OBJECT>",
                                      plain<CKxlVirtualAcetatePolygon>(), &CKxlVirtualAcetatePolygon::getSymbol),
      heldChild<CVemPolygonImpl>("virtual polygon's geometry",
                                 std::string("<OBJECT units='pixel'>") + kSquare + "<SIMPLEFILLSYMBOL/></OBJECT>",
                                 plain<CKxlVirtualAcetatePolygon>(), &CKxlVirtualAcetatePolygon::getGeometry),
      // Geometry elements.
      heldChild<CVemMultiPointImpl>("multipoint's geometry", "<MULTIPOINT><COORDS>1 2;3 4</COORDS></MULTIPOINT>",
                                    plain<CKxlMultiPointElement>(), &CKxlMultiPointElement::getGeometry),
      heldChild<CVemPolylineImpl>("polyline's geometry", "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE>",
                                  plain<CKxlPolylineElement>(), &CKxlPolylineElement::getGeometry),
      heldChild<CVemPolygonImpl>("polygon element's geometry", kSquare, plain<CKxlPolygonElement>(),
                                 &CKxlPolygonElement::getGeometry),
      // Queries, filters and buffers.
      heldChild<CKxlBufferElement>("query's buffer", "<QUERY><BUFFER distance='1'/></QUERY>", plain<CKxlQueryElement>(),
                                   &CKxlQueryElement::getBuffer),
      heldChild<CKxlCoordSysElement>("query's feature coordinate system", "<QUERY><FEATURECOORDSYS id='4326'/></QUERY>",
                                     plain<CKxlQueryElement>(), &CKxlQueryElement::getFeatureCoordSys),
      heldChild<CKxlDensify>("query's densify", "<QUERY><DENSIFY tolerance='1'/></QUERY>", plain<CKxlQueryElement>(),
                             &CKxlQueryElement::getDensify),
      heldChild<CKxlCoordSysElement>("spatial query's filter coordinate system", spatialQuery,
                                     plain<CKxlQueryElement>(), &CKxlQueryElement::getFilterCoordSys),
      heldChild<CVemObjectList>("spatial query's filters", spatialQuery, plain<CKxlQueryElement>(),
                                &CKxlQueryElement::getSpatialFilters),
      heldChild<CKxlBufferElement>("filter's buffer", filter, plain<CKxlSpatialFilterElement>(),
                                   &CKxlSpatialFilterElement::getBuffer),
      heldChild<CKxlCoordSysElement>("filter's coordinate system", filter, plain<CKxlSpatialFilterElement>(),
                                     &CKxlSpatialFilterElement::getFilterCoordSys),
      heldChild<CKxlQueryElement>("buffer's query", "<BUFFER distance='1'><QUERY/></BUFFER>",
                                  plain<CKxlBufferElement>(), &CKxlBufferElement::getQuery),
      heldChild<CKxlLayerElement>("buffer's target layer",
                                  "<BUFFER distance='1'><TARGETLAYER id='t' type='featureclass'/></BUFFER>",
                                  plain<CKxlBufferElement>(), &CKxlBufferElement::getTargetLayer),
      // Addresses and layer extensions.
      heldChild<CVemObjectList>("address's tags", "<ADDRESS><GCTAG id='Street' value='Main 1'/></ADDRESS>",
                                plain<CKxlAddressElement>(), &CKxlAddressElement::getTags),
      heldChild<CKxlOutputFile>("extract extension's output file", extract, withQualifier<CKxlExtractExtension>(),
                                &CKxlExtractExtension::getOutputFile),
      heldChild<CVemObjectList>("output file's fields", "<OUTPUTFILE><OUTPUTFIELD alias='A' name='a'/></OUTPUTFILE>",
                                withQualifier<CKxlOutputFile>(), &CKxlOutputFile::getOutputFields),
      heldChild<CVemObjectList>("geocode extension's fields",
                                "<EXTENSION type='geocode'><GCSTYLE name='s'><GCFIELD id='a' name='b'/></GCSTYLE>"
                                "</EXTENSION>",
                                plain<CKxlGeocodeExtension>(), &CKxlGeocodeExtension::getGCFields),
      heldChild<CVemObjectList>("stored-query extension's queries", storedQueries,
                                withQualifier<CKxlStoredQueryExtension>(), &CKxlStoredQueryExtension::getStoredQueries),
      heldChild<CKxlQueryElement>("stored query's query", kStoredQuery, withQualifier<CKxlStoredQuery>(),
                                  &CKxlStoredQuery::getQuery),
      heldChild<CVemObjectList>("stored query's variables", kStoredQuery, withQualifier<CKxlStoredQuery>(),
                                &CKxlStoredQuery::getSQVars),
      heldChild<CKxlField>("variable's field", "<SQVAR name='v'><FIELD name='a' type='1'/></SQVAR>",
                           withQualifier<CKxlSQVar>(), &CKxlSQVar::getField),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(&context);
  }
}

}  // namespace
