// Benchmarks of the parser against Xerces-C alone on a 1 MB map configuration: parse and
// write back beside Xerces-C's own DOM parse and serialisation of the same text (with the
// ratio), and parsing from 1, 4 and 16 threads with one parser object per thread.
#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

namespace {

void initXerces() {
  static const bool done = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)done;
}

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The bundled sample configuration with its feature layers repeated (under new ids and
// names) until the document passes 1 MB.
const std::string& largeConfiguration() {
  static const std::string text = [] {
    const std::string sample = fileText(VEM_SAMPLE_CONFIG);
    const size_t first = sample.find("<LAYER ");
    const size_t acetate = sample.find("<LAYER type=\"acetate\"");
    const std::string head = sample.substr(0, first);
    const std::string layers = sample.substr(first, acetate - first);
    std::string body;
    for (int copy = 0; head.size() + body.size() < (1u << 20); ++copy) {
      std::string renamed = layers;
      for (const char* id : {"id=\"0\"", "id=\"1\"", "id=\"2\""}) {
        const size_t at = renamed.find(id);
        renamed.replace(at, std::string(id).size(), "id=\"" + std::to_string(copy * 10 + (id[4] - '0') + 10) + "\"");
      }
      body += renamed;
    }
    return head + body + sample.substr(acetate);
  }();
  return text;
}

// One Xerces-C DOM parse of `text` and the serialisation of the document to a string.
size_t xercesParseAndSerialise(xercesc::XercesDOMParser& dom, const std::string& text) {
  xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "bench", false);
  dom.parse(input);
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
  xercesc::DOMLSSerializer* serializer = implementation->createLSSerializer();
  XMLCh* written = serializer->writeToString(dom.getDocument());
  const size_t length = xercesc::XMLString::stringLen(written);
  xercesc::XMLString::release(&written);
  serializer->release();
  return length;
}

// One parse of `request` and the writing of its command back to KXML text.
int32_t kxlParseAndWrite(IKxlParser* parser, const CVemString& request) {
  if (parser->parse(request) != 1) return -1;
  VemRef<IKxlObject> command(parser->getCommand());
  CVemUString out;
  command->appendKxl(out, nullptr);
  return out.length();
}

void BM_XercesParseSerialiseLargeConfiguration(benchmark::State& state) {
  initXerces();
  const std::string& text = largeConfiguration();
  xercesc::XercesDOMParser dom;
  for (auto _ : state) benchmark::DoNotOptimize(xercesParseAndSerialise(dom, text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The counter "ratio" is this benchmark's time per document over the Xerces-C parse and
// serialisation of the same text, timed in the same run just before.
void BM_KxlParseWriteLargeConfiguration(benchmark::State& state) {
  initXerces();
  const std::string& text = largeConfiguration();
  const CVemString request(text.c_str(), static_cast<int>(text.size()));
  VemRef<IKxlParser> parser(createKxlParser());
  if (kxlParseAndWrite(parser.get(), request) < 0) {
    state.SkipWithError("the large configuration does not parse");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const int kBaselineRounds = 10;
  xercesc::XercesDOMParser dom;
  const Clock::time_point baselineStart = Clock::now();
  for (int i = 0; i < kBaselineRounds; ++i) benchmark::DoNotOptimize(xercesParseAndSerialise(dom, text));
  const double xercesSeconds = std::chrono::duration<double>(Clock::now() - baselineStart).count() / kBaselineRounds;

  const Clock::time_point start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(kxlParseAndWrite(parser.get(), request));
  const double kxlSeconds =
      std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["ratio"] = kxlSeconds / xercesSeconds;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Requests per second from several threads at once, each with its own parser: the items
// counter is the throughput to compare between 1, 4 and 16 threads.
void BM_ParseSampleConfigurationThreads(benchmark::State& state) {
  initXerces();
  static const std::string text = fileText(VEM_SAMPLE_CONFIG);
  const CVemString request(text.c_str(), static_cast<int>(text.size()));
  VemRef<IKxlParser> parser(createKxlParser());
  for (auto _ : state) benchmark::DoNotOptimize(parser->parse(request));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_XercesParseSerialiseLargeConfiguration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KxlParseWriteLargeConfiguration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSampleConfigurationThreads)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
