// Benchmarks of the geometry elements: reading a long COORDS list into a multipoint
// and a polygon ring from a parsed tree, and writing the polygon back.
#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlGeometryElement.h"
#include "requestparser/KxlDocument.h"

namespace {

// `count` points on a circle-like walk in version 1.1 separators ("x y;x y;...").
std::string coordsText(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(1000 + (i % 977) * 0.125) + " " + std::to_string(2000 + (i % 613) * 0.25);
    text += ';';
  }
  return text;
}

template <class Element>
void readCoords(benchmark::State& state, const char* open, const char* close) {
  static const bool initialized = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)initialized;
  const std::string xml =
      std::string(open) + "<COORDS>" + coordsText(static_cast<int>(state.range(0))) + "</COORDS>" + close;
  const std::unique_ptr<kxl::Document> document = kxl::readDocument(xml.data(), xml.size());
  const kxl::Node* root = document->getDocumentElement();
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(formatter.get());
  context.setVersion(u"1.1", -1);
  for (auto _ : state) {
    VemRef<Element> element(new Element(&context));
    benchmark::DoNotOptimize(element->read(root));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_ReadMultiPointCoords(benchmark::State& state) {
  readCoords<CKxlMultiPointElement>(state, "<MULTIPOINT>", "</MULTIPOINT>");
}
BENCHMARK(BM_ReadMultiPointCoords)->Arg(100)->Arg(10000)->Arg(100000);

void BM_ReadPolygonRingCoords(benchmark::State& state) {
  readCoords<CKxlPolygonElement>(state, "<POLYGON><RING>", "</RING></POLYGON>");
}
BENCHMARK(BM_ReadPolygonRingCoords)->Arg(100)->Arg(10000)->Arg(100000);

}  // namespace
