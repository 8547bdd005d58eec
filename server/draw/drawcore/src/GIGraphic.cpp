// GIGraphic: the overloads that hand their numbers to the primary form's slot.
#include "drawcore/GIGraphic.h"

GIGraphic::GIGraphic() = default;
GIGraphic::~GIGraphic() = default;

void GIGraphic::toDevicePoints(GPoint* points, int count) {
  for (int i = 0; i < count; ++i) toDevice(points[i].x, points[i].y);
}

void GIGraphic::toWorldPoints(GPoint* points, int count) {
  for (int i = 0; i < count; ++i) toWorld(points[i].x, points[i].y);
}

void GIGraphic::DrawPoint(GPoint point) { DrawPoint(point.x, point.y); }

void GIGraphic::DrawLine(GPoint from, GPoint to) { DrawLine(from.x, from.y, to.x, to.y); }

void GIGraphic::DrawRectangle(GPoint corner1, GPoint corner2) {
  DrawRectangle(corner1.x, corner1.y, corner2.x, corner2.y);
}

void GIGraphic::DrawRectangle(GRect rect) { DrawRectangle(rect.x1, rect.y1, rect.x2, rect.y2); }

void GIGraphic::DrawTriangle(GPoint p1, GPoint p2, GPoint p3) { DrawTriangle(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y); }

void GIGraphic::DrawEllipse(GPoint corner1, GPoint corner2) { DrawEllipse(corner1.x, corner1.y, corner2.x, corner2.y); }

void GIGraphic::DrawEllipse(GRect rect) { DrawEllipse(rect.x1, rect.y1, rect.x2, rect.y2); }

void GIGraphic::DrawCircle(double cx, double cy, double radius) {
  DrawEllipse(cx - radius, cy - radius, cx + radius, cy + radius);
}

void GIGraphic::DrawCircle(GPoint centre, double radius) { DrawCircle(centre.x, centre.y, radius); }

void GIGraphic::DrawArc(GPoint corner1, GPoint corner2, double start, double end) {
  DrawArc(corner1.x, corner1.y, corner2.x, corner2.y, start, end);
}

void GIGraphic::DrawArc(GRect rect, double start, double end) {
  DrawArc(rect.x1, rect.y1, rect.x2, rect.y2, start, end);
}

void GIGraphic::DrawPie(GPoint corner1, GPoint corner2, double start, double end) {
  DrawPie(corner1.x, corner1.y, corner2.x, corner2.y, start, end);
}

void GIGraphic::DrawPie(GRect rect, double start, double end) {
  DrawPie(rect.x1, rect.y1, rect.x2, rect.y2, start, end);
}

void GIGraphic::DrawText(GPoint at, const char16_t* text, double angle) { DrawText(at.x, at.y, text, angle); }
