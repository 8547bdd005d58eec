// The drawing interfaces: the slot order other libraries call by, overloads that go through the
// primary form's slot, and the reference counting of engine objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GIBrush.h"
#include "drawcore/GIBuffer.h"
#include "drawcore/GIColorTable.h"
#include "drawcore/GIFont.h"
#include "drawcore/GIGraphic.h"
#include "drawcore/GIPen.h"

namespace {

// The table position of a virtual operation. On this ABI a pointer to a virtual member holds
// 1 + the byte offset of its entry, and the virtual destructor takes two entries where the
// interface's slot 0 is one, so slot n sits at entry n + 1.
template <class F>
long slotOf(F member) {
  static_assert(sizeof(F) >= sizeof(long), "pointer to member layout");
  long word = 0;
  std::memcpy(&word, &member, sizeof(word));
  return (word - 1) / static_cast<long>(sizeof(void*)) - 1;
}

struct Slot {
  const char* name;
  long actual;
  long expected;
};

void expectSlots(const std::vector<Slot>& slots) {
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.actual, s.expected);
  }
}

#define SLOT(Class, name, Type, n) \
  Slot { #name " " #n, slotOf(static_cast <Type>(&Class::name)), n }

using G = GIGraphic;

// A context that records what its primary forms were asked to draw.
class RecordingGraphic : public GIGraphic {
 public:
  using GIGraphic::DrawArc;
  using GIGraphic::DrawEllipse;
  using GIGraphic::DrawLine;
  using GIGraphic::DrawPie;
  using GIGraphic::DrawPoint;
  using GIGraphic::DrawRectangle;
  using GIGraphic::DrawText;
  using GIGraphic::DrawTriangle;

  std::vector<std::string> calls;

  void note(const std::string& name, std::initializer_list<double> values) {
    std::string s = name;
    for (double v : values) s += " " + std::to_string(static_cast<int>(v));
    calls.push_back(s);
  }

  void setExtent(double, double, double, double) override {}
  bool getExtent(double*, double*, double*, double*) override { return false; }
  void setPixelMode(int) override {}
  int getPixelMode() override { return 0; }
  void toDevice(double& x, double& y) override {
    x *= 2;
    y *= 3;
  }
  void toWorld(double& x, double& y) override {
    x /= 2;
    y /= 3;
  }
  double& toWorldDX(double& l) override { return l; }
  double& toWorldDY(double& l) override { return l; }
  double& toDeviceDX(double& l) override { return l; }
  double& toDeviceDY(double& l) override { return l; }
  void setLineMode(int) override {}
  GIBuffer* CreateBuffer(int, int, int) override { return nullptr; }
  GIPen* CreatePen() override { return nullptr; }
  GIBrush* CreateBrush() override { return nullptr; }
  GIFont* CreateFont() override { return nullptr; }
  GIBuffer* getBuffer() override { return nullptr; }
  GIPen* getPen() override { return nullptr; }
  GIBrush* getBrush() override { return nullptr; }
  GIFont* getFont() override { return nullptr; }
  void setBuffer(GIBuffer*) override {}
  void setPen(GIPen*) override {}
  void setBrush(GIBrush*) override {}
  void setFont(GIFont*) override {}
  void ResetClip() override {}
  void setClipRect(GRect) override {}
  void setClipOval(GRect) override {}
  void setClipPolygon(GPoint*, int) override {}
  void setClipCurve(GPoint*, int) override {}
  void Clear(const GColor&) override {}
  void DrawPoint(double x, double y) override { note("point", {x, y}); }
  void DrawLine(double x1, double y1, double x2, double y2) override { note("line", {x1, y1, x2, y2}); }
  void DrawPolyline(GPoint*, int) override {}
  void DrawRectangle(double x1, double y1, double x2, double y2) override { note("rectangle", {x1, y1, x2, y2}); }
  void DrawPolygon(GRingList) override {}
  void DrawPolygon(GPoint*, int) override {}
  void DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3) override {
    note("triangle", {x1, y1, x2, y2, x3, y3});
  }
  void DrawEllipse(double x1, double y1, double x2, double y2) override { note("ellipse", {x1, y1, x2, y2}); }
  void DrawArc(double x1, double y1, double x2, double y2, double s, double e) override {
    note("arc", {x1, y1, x2, y2, s, e});
  }
  void DrawPie(double x1, double y1, double x2, double y2, double s, double e) override {
    note("pie", {x1, y1, x2, y2, s, e});
  }
  void DrawText(double x, double y, const char16_t*, double angle) override { note("text", {x, y, angle}); }
  void DrawCurve(GPoint*, int) override {}
  void DrawClosedCurve(GPoint*, int) override {}
  void DrawImage(GRect, GImage*, int, bool, bool, bool) override {}
};

}  // namespace

TEST(DrawingInterfacesTest, GraphicSlotOrder) {
  expectSlots({
      SLOT(G, setExtent, void(G::*)(double, double, double, double), 1),
      SLOT(G, getExtent, bool(G::*)(double*, double*, double*, double*), 2),
      SLOT(G, setPixelMode, void(G::*)(int), 3),
      SLOT(G, getPixelMode, int(G::*)(), 4),
      SLOT(G, toDevice, void(G::*)(double&, double&), 5),
      SLOT(G, toDevicePoints, void(G::*)(GPoint*, int), 6),
      SLOT(G, toWorld, void(G::*)(double&, double&), 7),
      SLOT(G, toWorldPoints, void(G::*)(GPoint*, int), 8),
      SLOT(G, toWorldDX, double& (G::*)(double&), 9),
      SLOT(G, toWorldDY, double& (G::*)(double&), 10),
      SLOT(G, toDeviceDX, double& (G::*)(double&), 11),
      SLOT(G, toDeviceDY, double& (G::*)(double&), 12),
      SLOT(G, setLineMode, void(G::*)(int), 13),
      SLOT(G, CreateBuffer, GIBuffer * (G::*)(int, int, int), 14),
      SLOT(G, CreatePen, GIPen * (G::*)(), 15),
      SLOT(G, CreateBrush, GIBrush * (G::*)(), 16),
      SLOT(G, CreateFont, GIFont * (G::*)(), 17),
      SLOT(G, getBuffer, GIBuffer * (G::*)(), 18),
      SLOT(G, getPen, GIPen * (G::*)(), 19),
      SLOT(G, getBrush, GIBrush * (G::*)(), 20),
      SLOT(G, getFont, GIFont * (G::*)(), 21),
      SLOT(G, setBuffer, void(G::*)(GIBuffer*), 22),
      SLOT(G, setPen, void(G::*)(GIPen*), 23),
      SLOT(G, setBrush, void(G::*)(GIBrush*), 24),
      SLOT(G, setFont, void(G::*)(GIFont*), 25),
      SLOT(G, ResetClip, void(G::*)(), 26),
      SLOT(G, setClipRect, void(G::*)(GRect), 27),
      SLOT(G, setClipOval, void(G::*)(GRect), 28),
      SLOT(G, setClipPolygon, void(G::*)(GPoint*, int), 29),
      SLOT(G, setClipCurve, void(G::*)(GPoint*, int), 30),
      SLOT(G, Clear, void(G::*)(const GColor&), 31),
      SLOT(G, DrawPoint, void(G::*)(double, double), 32),
      SLOT(G, DrawPoint, void(G::*)(GPoint), 33),
      SLOT(G, DrawLine, void(G::*)(double, double, double, double), 34),
      SLOT(G, DrawLine, void(G::*)(GPoint, GPoint), 35),
      SLOT(G, DrawPolyline, void(G::*)(GPoint*, int), 36),
      SLOT(G, DrawRectangle, void(G::*)(double, double, double, double), 37),
      SLOT(G, DrawRectangle, void(G::*)(GPoint, GPoint), 38),
      SLOT(G, DrawRectangle, void(G::*)(GRect), 39),
      SLOT(G, DrawPolygon, void(G::*)(GRingList), 40),
      SLOT(G, DrawPolygon, void(G::*)(GPoint*, int), 41),
      SLOT(G, DrawTriangle, void(G::*)(double, double, double, double, double, double), 42),
      SLOT(G, DrawTriangle, void(G::*)(GPoint, GPoint, GPoint), 43),
      SLOT(G, DrawEllipse, void(G::*)(double, double, double, double), 44),
      SLOT(G, DrawEllipse, void(G::*)(GPoint, GPoint), 45),
      SLOT(G, DrawEllipse, void(G::*)(GRect), 46),
      SLOT(G, DrawCircle, void(G::*)(double, double, double), 47),
      SLOT(G, DrawCircle, void(G::*)(GPoint, double), 48),
      SLOT(G, DrawArc, void(G::*)(double, double, double, double, double, double), 49),
      SLOT(G, DrawArc, void(G::*)(GPoint, GPoint, double, double), 50),
      SLOT(G, DrawArc, void(G::*)(GRect, double, double), 51),
      SLOT(G, DrawPie, void(G::*)(double, double, double, double, double, double), 52),
      SLOT(G, DrawPie, void(G::*)(GPoint, GPoint, double, double), 53),
      SLOT(G, DrawPie, void(G::*)(GRect, double, double), 54),
      SLOT(G, DrawText, void(G::*)(double, double, const char16_t*, double), 55),
      SLOT(G, DrawText, void(G::*)(GPoint, const char16_t*, double), 56),
      SLOT(G, DrawCurve, void(G::*)(GPoint*, int), 57),
      SLOT(G, DrawClosedCurve, void(G::*)(GPoint*, int), 58),
      SLOT(G, DrawImage, void(G::*)(GRect, GImage*, int, bool, bool, bool), 59),
  });
}

TEST(DrawingInterfacesTest, ObjectSlotOrders) {
  using B = GIBuffer;
  using P = GIPen;
  using R = GIBrush;
  using F = GIFont;
  using C = GIColorTable;
  expectSlots({
      SLOT(B, getWidth, int(B::*)(), 1),
      SLOT(B, getHeight, int(B::*)(), 2),
      SLOT(B, getSize, int(B::*)(), 3),
      SLOT(B, getBytesPerRow, int(B::*)(), 4),
      SLOT(B, getColorDepth, int(B::*)(), 5),
      SLOT(B, getPixels, uint8_t * (B::*)(), 6),
      SLOT(B, getColorTable, GColorTable * (B::*)(), 7),
      SLOT(B, getColorTable2, GIColorTable * (B::*)(), 8),
      SLOT(B, getImage, GImage * (B::*)(int, int, int, int), 9),

      SLOT(P, setType, void(P::*)(int), 1),
      SLOT(P, setPen, void(P::*)(int, const GColor&, int, bool, int), 2),
      SLOT(P, setCapType, void(P::*)(int), 3),
      SLOT(P, setJoinType, void(P::*)(int), 4),
      SLOT(P, getColor, GColor & (P::*)(GColor&), 5),
      SLOT(P, setColor, void(P::*)(const GColor&), 6),
      SLOT(P, getWidth, int(P::*)(), 7),
      SLOT(P, setWidth, void(P::*)(int), 8),
      SLOT(P, setAntialiasing, void(P::*)(bool), 9),
      SLOT(P, isAntialiased, bool(P::*)(), 10),
      SLOT(P, getInterval, int(P::*)(), 11),
      SLOT(P, setInterval, void(P::*)(int), 12),

      SLOT(R, setSolid, void(R::*)(const GColor&, bool), 1),
      SLOT(R, setHatch, void(R::*)(int, const GColor&, int), 2),
      SLOT(R, setImage, void(R::*)(GImage*, bool, bool), 3),
      SLOT(R, setGradient, void(R::*)(int, const GColor&, const GColor&), 4),
      SLOT(R, setColor, void(R::*)(const GColor&), 5),
      SLOT(R, getColor, GColor & (R::*)(GColor&), 6),
      SLOT(R, setAntialiasing, void(R::*)(bool), 7),
      SLOT(R, isAntialiased, bool(R::*)(), 8),
      SLOT(R, setInterval, void(R::*)(int), 9),
      SLOT(R, getInterval, int(R::*)(), 10),
      SLOT(R, getImage, GImage * (R::*)(), 11),
      SLOT(R, setScale, void(R::*)(double), 12),
      SLOT(R, getScale, double(R::*)(), 13),

      SLOT(F, setFont, bool(F::*)(const char16_t*, int, int, int), 1),
      SLOT(F, setFaceName, bool(F::*)(const char16_t*), 2),
      SLOT(F, setSize, void(F::*)(double), 3),
      SLOT(F, setStyle, void(F::*)(int), 4),
      SLOT(F, setEffect, void(F::*)(int), 5),
      SLOT(F, getSize, double(F::*)(), 6),
      SLOT(F, getStyle, int(F::*)(), 7),
      SLOT(F, getEffect, int(F::*)(), 8),
      SLOT(F, setBoldFactor, void(F::*)(float), 9),
      SLOT(F, setItalicShear, void(F::*)(float), 10),
      SLOT(F, setWidthScale, void(F::*)(float), 11),
      SLOT(F, setOutlineSpacing, void(F::*)(float), 12),
      SLOT(F, setOutlineWidth, void(F::*)(float), 13),
      SLOT(F, setUnderline, void(F::*)(float), 14),
      SLOT(F, setUnderlineOffset, void(F::*)(float), 15),
      SLOT(F, setColor, void(F::*)(const GColor&), 16),
      SLOT(F, getColor, GColor & (F::*)(GColor&), 17),
      SLOT(F, setGlowColor, void(F::*)(const GColor&), 18),
      SLOT(F, setGlowOutlineColor, void(F::*)(const GColor&), 19),
      SLOT(F, setGlowOutlineWidth, void(F::*)(float), 20),
      SLOT(F, setGlowRadius, void(F::*)(float, float), 21),
      SLOT(F, getGlowRadius, float(F::*)(), 22),
      SLOT(F, setShadowColor, void(F::*)(const GColor&), 23),
      SLOT(F, MeasureText, void(F::*)(const char16_t*, double*, double*, double*, double*), 24),
      SLOT(F, getFaceCount, int(F::*)(), 25),
      SLOT(F, getFaceName, bool(F::*)(int, char16_t*, int), 26),

      SLOT(C, getCount, int(C::*)(), 1),
      SLOT(C, setCount, void(C::*)(int), 2),
      SLOT(C, setColorAt, void(C::*)(int, const GColor&), 3),
      SLOT(C, setDefault, void(C::*)(), 4),
      SLOT(C, getColorAt, bool(C::*)(int, GColor&), 5),
      SLOT(C, findColor, int(C::*)(const GColor&), 6),
  });
}

TEST(DrawingInterfacesTest, OverloadsGoThroughThePrimarySlot) {
  VemRef<RecordingGraphic> graphic(new RecordingGraphic());
  GIGraphic& g = *graphic;
  struct Case {
    const char* name;
    void (*draw)(GIGraphic&);
    const char* expected;
  };
  const Case cases[] = {
      {"point", [](GIGraphic& g) { g.DrawPoint(GPoint(1, 2)); }, "point 1 2"},
      {"line", [](GIGraphic& g) { g.DrawLine(GPoint(1, 2), GPoint(3, 4)); }, "line 1 2 3 4"},
      {"rectangle of points", [](GIGraphic& g) { g.DrawRectangle(GPoint(1, 2), GPoint(3, 4)); }, "rectangle 1 2 3 4"},
      {"rectangle of a GRect", [](GIGraphic& g) { g.DrawRectangle(GRect(10, 20, 0, 5)); }, "rectangle 10 20 0 5"},
      {"triangle", [](GIGraphic& g) { g.DrawTriangle(GPoint(1, 2), GPoint(3, 4), GPoint(5, 6)); },
       "triangle 1 2 3 4 5 6"},
      {"ellipse of points", [](GIGraphic& g) { g.DrawEllipse(GPoint(1, 2), GPoint(3, 4)); }, "ellipse 1 2 3 4"},
      {"ellipse of a GRect", [](GIGraphic& g) { g.DrawEllipse(GRect(1, 2, 3, 4)); }, "ellipse 1 2 3 4"},
      {"circle", [](GIGraphic& g) { g.DrawCircle(10, 20, 5); }, "ellipse 5 15 15 25"},
      {"circle about a point", [](GIGraphic& g) { g.DrawCircle(GPoint(10, 20), 5); }, "ellipse 5 15 15 25"},
      {"arc of points", [](GIGraphic& g) { g.DrawArc(GPoint(1, 2), GPoint(3, 4), 5, 6); }, "arc 1 2 3 4 5 6"},
      {"arc of a GRect", [](GIGraphic& g) { g.DrawArc(GRect(1, 2, 3, 4), 5, 6); }, "arc 1 2 3 4 5 6"},
      {"pie of points", [](GIGraphic& g) { g.DrawPie(GPoint(1, 2), GPoint(3, 4), 5, 6); }, "pie 1 2 3 4 5 6"},
      {"pie of a GRect", [](GIGraphic& g) { g.DrawPie(GRect(1, 2, 3, 4), 5, 6); }, "pie 1 2 3 4 5 6"},
      {"text", [](GIGraphic& g) { g.DrawText(GPoint(1, 2), u"x", 45); }, "text 1 2 45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphic->calls.clear();
    c.draw(g);
    EXPECT_EQ(graphic->calls, std::vector<std::string>{c.expected});
  }

  GPoint points[2] = {{1, 1}, {4, 6}};
  g.toDevicePoints(points, 2);
  EXPECT_EQ(points[1], GPoint(8, 18));
  g.toWorldPoints(points, 2);
  EXPECT_EQ(points[1], GPoint(4, 6));
}

TEST(DrawingInterfacesTest, LastReleaseDeletesThroughTheVirtualDestructor) {
  struct Counted : RecordingGraphic {
    explicit Counted(int& deaths) : m_deaths(deaths) {}
    ~Counted() override { ++m_deaths; }
    int& m_deaths;
  };
  int deaths = 0;
  CRefCnt* object = new Counted(deaths);
  EXPECT_EQ(object->getRefCount(), 1);
  object->AddRef();
  object->Release();
  EXPECT_EQ(deaths, 0);
  object->Release();
  EXPECT_EQ(deaths, 1);
}
