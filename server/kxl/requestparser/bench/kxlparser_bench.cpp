// Benchmarks of the request parser: whole documents through the parser object, and
// reading and writing a map PROPERTIES element from a parsed tree.
#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlPropertiesElement.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlDocument.h"

namespace {

// Xerces-C stays initialised for the whole benchmark program.
void initXerces() {
  static const bool done = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)done;
}

const char* const kProperties =
    "<PROPERTIES>"
    "<ENVELOPE minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\" name=\"Initial_Extent\"/>"
    "<ENVELOPE minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\" name=\"Extent_Limit\"/>"
    "<MAPUNITS units=\"decimal_degrees\"/><BACKGROUND color=\"255,255,255\" transcolor=\"1,2,3\"/>"
    "<IMAGESIZE width=\"800\" height=\"400\" dpi=\"96\"/><OUTPUT type=\"png\" method=\"url\"/>"
    "<LEGEND title=\"Legend\" columns=\"2\"><LAYERS><LAYER id=\"0\"/><LAYER id=\"1\"/></LAYERS></LEGEND>"
    "<LAYERLIST order=\"true\"><LAYERDEF id=\"0\" visible=\"true\"/><LAYERDEF id=\"1\" visible=\"false\"/>"
    "</LAYERLIST><DRAW map=\"true\"><SEPARATELAYER id=\"1\" width=\"100\" height=\"100\"/></DRAW>"
    "</PROPERTIES>";

std::string sampleConfiguration() {
  std::ifstream in(VEM_SAMPLE_CONFIG, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void parseDocument(benchmark::State& state, const std::string& text) {
  initXerces();
  VemRef<IKxlParser> parser(createKxlParser());
  const CVemString request(text.c_str(), static_cast<int>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(parser->parse(request));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The bundled map configuration: the XML reading and the whole map with its layers.
void BM_ParseSampleConfiguration(benchmark::State& state) { parseDocument(state, sampleConfiguration()); }

void BM_ParseAdminCommand(benchmark::State& state) {
  parseDocument(state,
                "<KXML version=\"1.1\"><ADMIN><ADDSERVICE name=\"world\"><CONFIG type=\"bin\" ext=\"cfg\">"
                "AAECAwQFBgcICQ==</CONFIG></ADDSERVICE></ADMIN></KXML>");
}

void BM_ReadProperties(benchmark::State& state) {
  initXerces();
  const std::unique_ptr<kxl::Document> document = kxl::readDocument(kProperties, std::strlen(kProperties));
  const kxl::Node* root = document->getDocumentElement();
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(formatter.get());
  for (auto _ : state) {
    VemRef<CKxlPropertiesElement> properties(new CKxlPropertiesElement(&context));
    benchmark::DoNotOptimize(properties->read(root));
  }
}

void BM_WriteProperties(benchmark::State& state) {
  initXerces();
  const std::unique_ptr<kxl::Document> document = kxl::readDocument(kProperties, std::strlen(kProperties));
  VemRef<CFormatter> formatter(new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString("")));
  CKxlParseContext context(formatter.get());
  VemRef<CKxlPropertiesElement> properties(new CKxlPropertiesElement(&context));
  properties->read(document->getDocumentElement());
  for (auto _ : state) {
    CVemUString out;
    properties->appendKxl(out, nullptr);
    benchmark::DoNotOptimize(out.length());
  }
}

}  // namespace

BENCHMARK(BM_ParseSampleConfiguration);
BENCHMARK(BM_ParseAdminCommand);
BENCHMARK(BM_ReadProperties);
BENCHMARK(BM_WriteProperties);
