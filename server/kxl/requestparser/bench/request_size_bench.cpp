// Requests of 1, 4 and 16 MB of each shape that loads one part of the reader: long escaped
// texts, long numbers, many attributes, many distinct names, long coordinate lists, many
// value classes, many acetate objects (points, and polygons given as geometry elements), and a
// map configuration of many workspaces and layers. Each is read through IKxlParser::parse by a new
// parser, which is then released as a service releases it after the request. Reading that is
// linear in the request's size keeps the same bytes per second at every size. The counters
// give the heap at its highest during the parse and the heap held once the command is read,
// both as multiples of the request's size, and the parse's result.
#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HeapCount.h"
#include "corekit/CVemString.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlDocument.h"

namespace {

constexpr size_t kMiB = size_t{1} << 20;

void initXerces() {
  static const bool done = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)done;
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KXML version=\"1.1\"><REQUEST>";
const std::string kTail = "</REQUEST></KXML>\n";
const std::string kImageProperties =
    "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"10\" maxy=\"10\" /><IMAGESIZE width=\"400\" height=\"300\" />";
const std::string kValueMapLayer =
    "<GET_IMAGE><PROPERTIES>" + kImageProperties +
    "</PROPERTIES><WORKSPACES><SHAPEWORKSPACE name=\"w\" directory=\"data\" /></WORKSPACES>"
    "<LAYER type=\"featureclass\" name=\"Sites\" id=\"sites\"><DATASET name=\"sites\" type=\"point\" "
    "workspace=\"w\" /><VALUEMAPRENDERER lookupfield=\"CLASS\">";
const std::string kValueMapLayerEnd = "</VALUEMAPRENDERER></LAYER></GET_IMAGE>";

// A request of `before`, then `piece(0)`, `piece(1)`, ... as many as keep the whole within
// `bytes`, then `after`.
template <class Piece>
std::string request(size_t bytes, const std::string& before, Piece piece, const std::string& after) {
  std::string text = kHead + before;
  text.reserve(bytes);
  const size_t closing = after.size() + kTail.size();
  for (size_t i = 0;; ++i) {
    const std::string next = piece(i);
    if (text.size() + next.size() + closing > bytes) break;
    text += next;
  }
  return text + after + kTail;
}

// One where clause full of escaped markup and line breaks, which the reader accepts.
std::string escapedText(size_t bytes) {
  return request(
      bytes, "<GET_FEATURES><LAYER id=\"rivers\" /><SPATIALQUERY where=\"ID = 0",
      [](size_t) { return std::string(" OR&#10;NAME = 'A &amp; B' OR SIZE &lt; 3 AND &quot;X&quot; &gt; 1"); },
      "\" /></GET_FEATURES>");
}

// One coordinate of the extent written with as many digits as fit.
std::string longNumber(size_t bytes) {
  return request(
      bytes, "<GET_IMAGE><PROPERTIES><ENVELOPE minx=\"", [](size_t) { return std::string("1111111111"); },
      "\" miny=\"0\" maxx=\"10\" maxy=\"10\" /><IMAGESIZE width=\"400\" height=\"300\" /></PROPERTIES></GET_IMAGE>");
}

// One coordinate of the extent written as "0.000...01".
std::string longZeroFraction(size_t bytes) {
  return request(
      bytes, "<GET_IMAGE><PROPERTIES><ENVELOPE minx=\"0.", [](size_t) { return std::string("0000000000"); },
      "1\" miny=\"0\" maxx=\"10\" maxy=\"10\" /><IMAGESIZE width=\"400\" height=\"300\" /></PROPERTIES></GET_IMAGE>");
}

// Value classes whose elements set every attribute they read: fourteen per class.
std::string manyAttributes(size_t bytes) {
  return request(
      bytes, kValueMapLayer,
      [](size_t i) {
        const std::string n = std::to_string(i);
        return "<EXACT value=\"v" + n + "\" method=\"exact\" label=\"Class " + n +
               "\"><SIMPLEMARKERSYMBOL type=\"circle\" color=\"200,0,0\" transparency=\"0.5\" "
               "antialiasing=\"true\" width=\"6\" shadow=\"0,0,0\" overlap=\"false\" glowing=\"255,255,0\" "
               "outline=\"0,0,0\" blockout=\"255,255,255\" usecentroid=\"true\" /></EXACT>\n";
      },
      kValueMapLayerEnd);
}

// Elements of names never seen before, each with an attribute of a new name, where the
// reader skips unknown elements.
std::string manyNames(size_t bytes) {
  return request(
      bytes, "<GET_IMAGE><PROPERTIES>" + kImageProperties,
      [](size_t i) {
        const std::string n = std::to_string(i);
        return "<N" + n + " a" + n + "=\"1\" />";
      },
      "</PROPERTIES></GET_IMAGE>");
}

// A polygon filter of one ring with a COORDS text.
std::string longCoords(size_t bytes) {
  return request(
      bytes,
      "<GET_FEATURES><LAYER id=\"rivers\" /><SPATIALQUERY><SPATIALFILTER relation=\"area_intersection\">"
      "<POLYGON><RING><COORDS>",
      [](size_t i) { return std::to_string(i % 100000) + ".5 " + std::to_string(i % 7000) + ".25;"; },
      "0 0</COORDS></RING></POLYGON></SPATIALFILTER></SPATIALQUERY></GET_FEATURES>");
}

// An acetate line whose coords attribute holds every point.
std::string longAcetateCoords(size_t bytes) {
  return request(
      bytes,
      "<GET_IMAGE><PROPERTIES>" + kImageProperties +
          "</PROPERTIES><LAYER type=\"acetate\" name=\"Overlay\" id=\"overlay\"><OBJECT units=\"database\">"
          "<LINE coords=\"",
      [](size_t i) { return std::to_string(i % 100000) + ".5 " + std::to_string(i % 7000) + ".25;"; },
      "0 0\"><SIMPLELINESYMBOL width=\"2\" /></LINE></OBJECT></LAYER></GET_IMAGE>");
}

// EXACT and RANGE classes in turn, each with a small symbol.
std::string valueClasses(size_t bytes) {
  return request(
      bytes, kValueMapLayer,
      [](size_t i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 0)
          return "<EXACT value=\"v" + n + "\" label=\"Class " + n +
                 "\"><SIMPLEMARKERSYMBOL color=\"200,0,0\" type=\"circle\" width=\"4\" /></EXACT>\n";
        return "<RANGE lower=\"" + n + "\" upper=\"" + n +
               ".5\"><SIMPLEMARKERSYMBOL color=\"0,0,200\" type=\"square\" width=\"4\" /></RANGE>\n";
      },
      kValueMapLayerEnd);
}

// Acetate objects of a point each.
std::string acetateObjects(size_t bytes) {
  return request(
      bytes,
      "<GET_IMAGE><PROPERTIES>" + kImageProperties +
          "</PROPERTIES><LAYER type=\"acetate\" name=\"Overlay\" id=\"overlay\">",
      [](size_t i) {
        return "<OBJECT units=\"database\"><POINT coords=\"" + std::to_string(i % 1000) + " " +
               std::to_string(i % 997) +
               "\"><SIMPLEMARKERSYMBOL color=\"255,0,0\" type=\"cross\" width=\"8\" /></POINT></OBJECT>\n";
      },
      "</LAYER></GET_IMAGE>");
}

// Acetate objects of a polygon each, given as a geometry element with a ring.
std::string acetatePolygons(size_t bytes) {
  return request(
      bytes,
      "<GET_IMAGE><PROPERTIES>" + kImageProperties +
          "</PROPERTIES><LAYER type=\"acetate\" name=\"Overlay\" id=\"overlay\">",
      [](size_t i) {
        const std::string x = std::to_string(i % 1000);
        return "<OBJECT units=\"database\"><POLYGON><RING><COORDS>" + x + " 0;" + x +
               " 1;1 1</COORDS></RING>"
               "</POLYGON><SIMPLEFILLSYMBOL /></OBJECT>\n";
      },
      "</LAYER></GET_IMAGE>");
}

// A map configuration of as many workspaces as layers, each layer's dataset in a workspace of
// its own.
std::string mapLayers(size_t bytes) {
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KXML version=\"1.1\"><CONFIG><MAP><PROPERTIES>" + kImageProperties +
      "</PROPERTIES>";
  const std::string tail = "</MAP></CONFIG></KXML>\n";
  std::string workspaces = "<WORKSPACES>", layers;
  for (size_t i = 0; head.size() + workspaces.size() + layers.size() + tail.size() + 400 < bytes; ++i) {
    const std::string n = std::to_string(i);
    workspaces += "<KRVWORKSPACE name=\"w" + n + "\" file=\"data/w" + n + ".krv\" />";
    layers += "<LAYER type=\"featureclass\" name=\"Layer " + n + "\" id=\"l" + n + "\"><DATASET name=\"d" + n +
              "\" type=\"point\" workspace=\"w" + n +
              "\" /><SIMPLERENDERER><SIMPLEMARKERSYMBOL /></SIMPLERENDERER></LAYER>\n";
  }
  return head + workspaces + "</WORKSPACES>" + layers + tail;
}

// Parses the request of state.range(0) MiB that `make` writes, with a new parser each time.
void BM_ReadRequest(benchmark::State& state, std::string (*make)(size_t)) {
  initXerces();
  const std::string text = make(static_cast<size_t>(state.range(0)) * kMiB);
  const CVemString request(text.c_str(), static_cast<int>(text.size()));
  int result = 0;
  int64_t peak = 0, held = 0;
  for (auto _ : state) {
    HeapCount count;
    VemRef<IKxlParser> parser(createKxlParser());
    result = parser->parse(request);
    held = count.net();
    parser.reset();
    peak = count.peak();
  }
  const double size = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["result"] = result;
  state.counters["peak_x"] = static_cast<double>(peak) / size;
  state.counters["held_x"] = static_cast<double>(held) / size;
}

// Xerces-C alone on the same request: its DOM tree, the floor under the heap of a parse that
// reads the tree, in time and in memory.
void BM_XercesTreeOnly(benchmark::State& state, std::string (*make)(size_t)) {
  initXerces();
  const std::string text = make(static_cast<size_t>(state.range(0)) * kMiB);
  int64_t peak = 0;
  for (auto _ : state) {
    HeapCount count;
    xercesc::XercesDOMParser reader;
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "bench", false);
    reader.parse(input);
    benchmark::DoNotOptimize(reader.getDocument());
    peak = count.peak();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["peak_x"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

// The parser's own tree of the same request (kxl::readDocument, the reader the parser uses):
// what reading the element objects stands on now, beside Xerces-C's DOM tree above.
void BM_KxlTreeOnly(benchmark::State& state, std::string (*make)(size_t)) {
  initXerces();
  const std::string text = make(static_cast<size_t>(state.range(0)) * kMiB);
  int64_t peak = 0, held = 0;
  for (auto _ : state) {
    HeapCount count;
    std::unique_ptr<kxl::Document> document = kxl::readDocument(text.data(), text.size());
    held = count.net();
    benchmark::DoNotOptimize(document.get());
    document.reset();
    peak = count.peak();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["peak_x"] = static_cast<double>(peak) / static_cast<double>(text.size());
  state.counters["held_x"] = static_cast<double>(held) / static_cast<double>(text.size());
}

}  // namespace

#define READ_REQUEST(shape) \
  BENCHMARK_CAPTURE(BM_ReadRequest, shape, shape)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)

READ_REQUEST(escapedText);
READ_REQUEST(longNumber);
READ_REQUEST(longZeroFraction);
READ_REQUEST(manyAttributes);
READ_REQUEST(manyNames);
READ_REQUEST(longCoords);
READ_REQUEST(longAcetateCoords);
READ_REQUEST(valueClasses);
READ_REQUEST(acetateObjects);
READ_REQUEST(acetatePolygons);
READ_REQUEST(mapLayers);
#define TREE_ONLY(shape)                                                                     \
  BENCHMARK_CAPTURE(BM_XercesTreeOnly, shape, shape)->Arg(4)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_KxlTreeOnly, shape, shape)->Arg(4)->Unit(benchmark::kMillisecond)

TREE_ONLY(manyAttributes);
TREE_ONLY(valueClasses);
TREE_ONLY(acetateObjects);
TREE_ONLY(acetatePolygons);
TREE_ONLY(mapLayers);
// Past the default largest request (16 MiB).
BENCHMARK_CAPTURE(BM_ReadRequest, oversized, valueClasses)->Arg(17)->Unit(benchmark::kMillisecond);
