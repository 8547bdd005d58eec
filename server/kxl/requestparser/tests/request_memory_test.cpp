// What a parsed request holds: once the command is read, the heap it keeps is a small multiple
// of the request's size (the XML reader and its tree are gone, unset values cost little, list
// texts are not split into arrays, texts are held once, elements share their tag names, and the
// DOM copies of workspaces are made when first asked for). Measured as the growth of the heap in
// use, from the allocator's own figures.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out and not taken back
// (declared here: the compiler's sanitizer headers do not all carry it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "ParserTestSupport.h"
#include "corekit/CVemString.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

namespace {

// The bytes of the heap in use, by whichever allocator this build uses.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::string imageRequest(const std::string& layers) {
  return "<KXML version=\"1.1\"><REQUEST><GET_IMAGE><PROPERTIES><ENVELOPE minx=\"0\" miny=\"0\" maxx=\"10\" "
         "maxy=\"10\" /><IMAGESIZE width=\"400\" height=\"300\" /></PROPERTIES>" +
         layers + "</GET_IMAGE></REQUEST></KXML>";
}

// About two megabytes of each shape.
constexpr int kRepeats = 20000;

std::string valueClasses() {
  std::string classes;
  for (int i = 0; i < kRepeats; ++i) {
    const std::string n = std::to_string(i);
    classes += "<EXACT value=\"v" + n + "\" label=\"Class " + n +
               "\"><SIMPLEMARKERSYMBOL color=\"200,0,0\" type=\"circle\" width=\"4\" /></EXACT>\n";
  }
  return imageRequest(
      "<WORKSPACES><SHAPEWORKSPACE name=\"w\" directory=\"data\" /></WORKSPACES><LAYER type=\"featureclass\" "
      "name=\"Sites\" id=\"sites\"><DATASET name=\"sites\" type=\"point\" workspace=\"w\" /><VALUEMAPRENDERER "
      "lookupfield=\"CLASS\">" +
      classes + "</VALUEMAPRENDERER></LAYER>");
}

std::string acetateObjects() {
  std::string objects;
  for (int i = 0; i < kRepeats; ++i)
    objects += "<OBJECT units=\"database\"><POINT coords=\"" + std::to_string(i) +
               " 5\"><SIMPLEMARKERSYMBOL color=\"255,0,0\" type=\"cross\" width=\"8\" /></POINT></OBJECT>\n";
  return imageRequest("<LAYER type=\"acetate\" name=\"Overlay\" id=\"overlay\">" + objects + "</LAYER>");
}

std::string acetateLine() {
  std::string coords;
  for (int i = 0; i < 8 * kRepeats; ++i) coords += std::to_string(i) + ".5 " + std::to_string(i % 977) + ".25;";
  return imageRequest(
      "<LAYER type=\"acetate\" name=\"Overlay\" id=\"overlay\"><OBJECT units=\"database\"><LINE coords=\"" + coords +
      "0 0\"><SIMPLELINESYMBOL /></LINE></OBJECT></LAYER>");
}

// A map configuration of as many workspaces as layers; the workspaces keep their nodes for the
// data sources.
std::string mapLayers() {
  std::string workspaces, layers;
  for (int i = 0; i < kRepeats / 2; ++i) {
    const std::string n = std::to_string(i);
    workspaces += "<KRVWORKSPACE name=\"w" + n + "\" file=\"data/w" + n + ".krv\" />";
    layers += "<LAYER type=\"featureclass\" name=\"Layer " + n + "\" id=\"l" + n + "\"><DATASET name=\"d" + n +
              "\" type=\"point\" workspace=\"w" + n +
              "\" /><SIMPLERENDERER><SIMPLEMARKERSYMBOL /></SIMPLERENDERER></LAYER>\n";
  }
  return "<KXML version=\"1.1\"><CONFIG><MAP><PROPERTIES><ENVELOPE minx=\"0\" miny=\"0\" maxx=\"10\" maxy=\"10\" />"
         "<IMAGESIZE width=\"400\" height=\"300\" /></PROPERTIES><WORKSPACES>" +
         workspaces + "</WORKSPACES>" + layers + "</MAP></CONFIG></KXML>";
}

std::string escapedWhere() {
  std::string where = "ID = 0";
  for (int i = 0; i < 2 * kRepeats; ++i) where += " OR&#10;NAME = 'A &amp; B' OR SIZE &lt; 3";
  return "<KXML version=\"1.1\"><REQUEST><GET_FEATURES><LAYER id=\"rivers\" /><SPATIALQUERY where=\"" + where +
         "\" /></GET_FEATURES></REQUEST></KXML>";
}

}  // namespace

TEST(RequestMemory, AReadCommandHoldsASmallMultipleOfItsRequest) {
  struct Case {
    const char* name;
    std::function<std::string()> request;
    double limit;  // times the request's size
  } cases[] = {
      {"value classes", valueClasses, 10.5},
      {"acetate objects", acetateObjects, 10.5},
      {"map of many workspaces and layers", mapLayers, 14},
      {"acetate line of many points", acetateLine, 1.5},
      {"where clause of escaped markup", escapedWhere, 1.8},
  };
  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser(createKxlParser());
  // The first parse fills the libraries' own lasting caches.
  ASSERT_EQ(parser->parse(CVemString(valueClasses().c_str())), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.request();
    const CVemString request(text.c_str(), static_cast<int>(text.size()));
    parser->parse(CVemString("<KXML/>"));  // lets the previous command go
    const size_t before = heapInUse();
    ASSERT_EQ(parser->parse(request), 1);
    const double held = static_cast<double>(heapInUse()) - static_cast<double>(before);
    EXPECT_LT(held, c.limit * static_cast<double>(text.size()))
        << held / static_cast<double>(text.size()) << " times the request's " << text.size() << " bytes";
  }
}
