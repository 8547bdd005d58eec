// Benchmarks of the acetate objects: reading a long LINE's coordinate text and writing it
// back, as map requests with drawn overlays do.
#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlObjectElement.h"
#include "requestparser/KxlDocument.h"

namespace {

std::string lineObject(int points) {
  std::string coords;
  for (int i = 0; i < points; ++i) {
    if (i) coords += ';';
    coords += std::to_string(i) + ".25 " + std::to_string(points - i) + ".5";
  }
  return "<OBJECT units=\"database\"><LINE coords=\"" + coords +
         "\"><SIMPLELINESYMBOL width=\"2\" color=\"255,0,0\"/></LINE></OBJECT>";
}

void BM_ReadAndWriteAcetateLine(benchmark::State& state) {
  static const bool initialised = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)initialised;
  const std::string text = lineObject(static_cast<int>(state.range(0)));
  const std::unique_ptr<kxl::Document> document = kxl::readDocument(text.data(), text.size());
  const kxl::Node* root = document->getDocumentElement();
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(formatter.get());
  context.setVersion(u"1.1", -1);
  for (auto _ : state) {
    VemRef<CKxlObjectElement> object(new CKxlObjectElement(&context));
    benchmark::DoNotOptimize(object->read(root));
    CVemUString out;
    object->appendKxl(out, nullptr);
    benchmark::DoNotOptimize(out.length());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadAndWriteAcetateLine)->Arg(10)->Arg(1000);

}  // namespace
