// Benchmarks of what the parser's document limits cost on the way of every request: counting
// the names of a document with many elements beside Xerces-C's own parse of the same text,
// and a declared encoding (checked against the refused ones) beside none.
#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

namespace {

void initXerces() {
  static const bool done = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)done;
}

// An admin command followed by 20,000 elements of four names with two attributes each:
// every start tag passes through the names count.
const std::string& manyElements() {
  static const std::string text = [] {
    std::string document = "<KXML><ADMIN><REMOVESERVICE name=\"a\"/>";
    const char* const names[] = {"POINT", "LINE", "POLYGON", "TEXT"};
    for (int i = 0; i < 20000; ++i)
      document += std::string("<") + names[i % 4] + " x=\"" + std::to_string(i) + "\" y=\"2\"/>";
    return document + "</ADMIN></KXML>";
  }();
  return text;
}

void BM_KxlParseManyElements(benchmark::State& state) {
  initXerces();
  VemRef<IKxlParser> parser(createKxlParser());
  const std::string& text = manyElements();
  const CVemString request = CVemString::fromBytes(text.data(), static_cast<int>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(parser->parse(request));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Xerces-C alone, with the parser's settings, on the same text.
void BM_XercesParseManyElements(benchmark::State& state) {
  initXerces();
  const std::string& text = manyElements();
  for (auto _ : state) {
    xercesc::XercesDOMParser dom;
    dom.setValidationScheme(xercesc::XercesDOMParser::Val_Auto);
    dom.setDisableDefaultEntityResolution(true);
    dom.setLoadExternalDTD(false);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "bench");
    dom.parse(input);
    benchmark::DoNotOptimize(dom.getDocument());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// A small request with and without a declared encoding: the difference is the check of the
// declared name.
void parseSmall(benchmark::State& state, const std::string& text) {
  initXerces();
  VemRef<IKxlParser> parser(createKxlParser());
  const CVemString request(text.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(parser->parse(request));
}

void BM_ParseWithoutDeclaration(benchmark::State& state) {
  parseSmall(state, "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>");
}

void BM_ParseWithDeclaredEncoding(benchmark::State& state) {
  parseSmall(state,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>");
}

}  // namespace

BENCHMARK(BM_KxlParseManyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XercesParseManyElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWithoutDeclaration);
BENCHMARK(BM_ParseWithDeclaredEncoding);
