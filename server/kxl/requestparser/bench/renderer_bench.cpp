// Benchmarks of the renderer and symbol elements: reading a value-map renderer with
// its classes and symbols from a parsed tree, and writing it back.
#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/KxlDocument.h"

namespace {

std::string valueMapRenderer() {
  std::string xml = "<VALUEMAPRENDERER lookupfield=\"CLASS\">";
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    xml += "<EXACT value=\"" + n + "\" label=\"class " + n + "\"><SIMPLEPOLYGONSYMBOL fillcolor=\"" + n +
           ",10,200\" filltype=\"solid\" boundarywidth=\"2\" boundarycolor=\"0,0,0\" transparency=\"0.5\"/></EXACT>";
    xml += "<RANGE lower=\"" + n + "\" upper=\"" + n +
           ".5\"><TRUETYPEMARKERSYMBOL character=\"65\" "
           "font=\"Sans\" fontsize=\"12\" characterfield=\"CODE\"/></RANGE>";
  }
  return xml + "<OTHER><SIMPLEFILLSYMBOL color=\"1,1,1\"/></OTHER></VALUEMAPRENDERER>";
}

struct ParsedRenderer {
  ParsedRenderer() {
    static const bool done = (xercesc::XMLPlatformUtils::Initialize(), true);
    (void)done;
    text = valueMapRenderer();
    document = kxl::readDocument(text.data(), text.size());
  }
  const kxl::Node* root() const { return document->getDocumentElement(); }
  std::string text;
  std::unique_ptr<kxl::Document> document;
};

void BM_ReadValueMapRenderer(benchmark::State& state) {
  ParsedRenderer parsed;
  VemRef<CFormatter> english(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(english.get());
  for (auto _ : state) {
    IKxlRenderer* renderer = nullptr;
    benchmark::DoNotOptimize(createRendererElement(parsed.root(), renderer, CVemUString("t"), &context));
    VemRef<IKxlRenderer> held(renderer);
  }
}
BENCHMARK(BM_ReadValueMapRenderer);

void BM_WriteValueMapRenderer(benchmark::State& state) {
  ParsedRenderer parsed;
  VemRef<CFormatter> english(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(english.get());
  IKxlRenderer* renderer = nullptr;
  createRendererElement(parsed.root(), renderer, CVemUString(), &context);
  VemRef<IKxlRenderer> held(renderer);
  for (auto _ : state) {
    CVemUString out;
    held->appendKxl(out, nullptr);
    benchmark::DoNotOptimize(out.length());
  }
}
BENCHMARK(BM_WriteValueMapRenderer);

}  // namespace
