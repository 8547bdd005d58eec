// Paths, path collections and polylines built from flat arrays with part offsets.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "vexel/Vexel.h"

namespace {

std::vector<CVemPt> tenPoints() {
  std::vector<CVemPt> pts;
  for (int i = 0; i < 10; ++i) pts.emplace_back(i, i % 3);
  return pts;
}

int pathSize(IVemPolyline* line, int index) {
  VemRef<IVemPath> path(line->getPath(index));
  return path ? static_cast<int>(pointsOfGeometry(path.get()).size()) : -1;
}

}  // namespace

TEST(Polyline, PartOffsetsSplitTheFlatArray) {
  std::vector<CVemPt> pts = tenPoints();
  unsigned long offsets[] = {0, 4};
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl(pts.data(), 10, 2, offsets, 0.0));
  EXPECT_EQ(line->getPartCount(), 2);
  EXPECT_EQ(pathSize(line.get(), 0), 4);
  EXPECT_EQ(pathSize(line.get(), 1), 6);
  EXPECT_EQ(line->getPath(5), nullptr);
  VemRef<IVemPath> second(line->getPath(1));
  std::vector<CVemPt> back = pointsOfGeometry(second.get());
  expectPoints(back, std::vector<CVemPt>(pts.begin() + 4, pts.end()));  // tolerance 0: exact
}

TEST(Polyline, BadOffsetLayoutsGiveNoPaths) {
  std::vector<CVemPt> pts = tenPoints();
  struct Case {
    const char* name;
    unsigned long nPoints, nParts;
    std::vector<unsigned long> offsets;
    bool nullOffsets;
  } cases[] = {
      {"offset past the points", 10, 2, {0, 11}, false},
      {"decreasing offsets", 10, 3, {0, 6, 2}, false},
      {"parts without offsets", 10, 2, {}, true},
      {"counts beyond an int", 0x80000000ul, 1, {0}, false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemPolylineImpl> line(
        new CVemPolylineImpl(pts.data(), c.nPoints, c.nParts, c.nullOffsets ? nullptr : c.offsets.data(), 0.0));
    EXPECT_EQ(line->getPartCount(), 0);
    EXPECT_TRUE(line->isEmpty());
  }
}

TEST(Polyline, CloneSharesPathsButPathCloneCopies) {
  std::vector<CVemPt> pts = tenPoints();
  unsigned long offsets[] = {0, 4};
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl(pts.data(), 10, 2, offsets, 0.0));
  VemRef<IVemObject> copy(line->clone());
  CVemPolylineImpl* cloned =
      static_cast<CVemPolylineImpl*>(static_cast<IVemPolyline*>(static_cast<IVemObject*>(copy.get())));
  VemRef<CVemPathImpl> clonedPath(cloned->getIfsPath(0));
  VemRef<CVemPointCollectionImpl> points(clonedPath->getIfsPoints2());
  CVemPt moved(100, 100);
  points->set(0, moved);
  VemRef<IVemPath> original(line->getPath(0));
  EXPECT_DOUBLE_EQ(pointsOfGeometry(original.get())[0].x, 100);  // same path object

  VemRef<IVemObject> pathCopy(clonedPath->clone());
  CVemPathImpl* separate = static_cast<CVemPathImpl*>(static_cast<IVemPath*>(static_cast<IVemObject*>(pathCopy.get())));
  CVemPt again(-1, -1);
  VemRef<CVemPointCollectionImpl> separatePoints(separate->getIfsPoints2());
  separatePoints->set(0, again);
  EXPECT_DOUBLE_EQ(pointsOfGeometry(original.get())[0].x, 100);
}

TEST(Polyline, AddPolylineGeneralizeAndDensify) {
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl);
  EXPECT_EQ(line->getPartCount(), 0);
  EXPECT_EQ(line->addPolyline(nullptr), 0);
  EXPECT_TRUE(line->isEmpty());
  CVemPt pts[] = {{0, 0}, {10, 0}};
  unsigned long start = 0;
  VemRef<CVemPolylineImpl> other(new CVemPolylineImpl(pts, 2, 1, &start, 0.0));
  EXPECT_EQ(line->addPolyline(other.get()), 1);
  EXPECT_EQ(line->getPartCount(), 1);
  line->densify(3);
  EXPECT_EQ(pathSize(line.get(), 0), 5);
  EXPECT_EQ(pathSize(other.get(), 0), 2);  // a copy was appended
  line->generalize(4);                     // 0, 4, 8, 8, 12 on the grid of 4: ends stay
  VemRef<IVemPath> path(line->getPath(0));
  expectPoints(pointsOfGeometry(path.get()), {{0, 0}, {12, 0}});
  VemRef<IVemEnvelope> e(line->getEnvelope());
  EXPECT_DOUBLE_EQ(e->getWidth(), 12);

  CVemPt wobbly[] = {{0.2, 0.1}, {5.1, 0.2}, {9.8, -0.1}};
  VemRef<CVemPolylineImpl> snapped(new CVemPolylineImpl(wobbly, 3, 1, &start, 1.0));
  VemRef<IVemPath> snappedPath(snapped->getPath(0));
  expectPoints(pointsOfGeometry(snappedPath.get()), {{0, 0}, {10, 0}});
}

TEST(Polyline, ConvertsToALineShapeWithItsParts) {
  VexelCoordRef ref = nullptr;
  VexelCoordRefCreate(&ref);
  const double rect[4] = {0, 0, 10, 10};
  VexelCoordRefSetXYByEnvelope(ref, rect);
  VexelShape shape = nullptr;
  VexelShapeCreate(ref, &shape);
  std::vector<CVemPt> pts = tenPoints();
  unsigned long offsets[] = {0, 4};
  VemRef<CVemPolylineImpl> line(new CVemPolylineImpl(pts.data(), 10, 2, offsets, 0.0));
  ASSERT_EQ(line->ConvertToVexelShape(&shape), 0);
  EXPECT_TRUE(VexelShapeIsLine(shape));
  long parts = 0, subparts = 0;
  VexelShapeGetNumParts(shape, &parts, &subparts);
  EXPECT_EQ(parts, 2);
  long n = 0;
  VexelShapeGetNumPoints(shape, 2, 0, &n);
  EXPECT_EQ(n, 6);

  // Paths without points, first and in the middle, are left out of the shape.
  unsigned long withEmpty[] = {0, 0, 4, 4};
  VemRef<CVemPolylineImpl> gaps(new CVemPolylineImpl(pts.data(), 10, 4, withEmpty, 0.0));
  ASSERT_EQ(gaps->getPartCount(), 4);
  ASSERT_EQ(gaps->ConvertToVexelShape(&shape), 0);
  VexelShapeGetNumParts(shape, &parts, &subparts);
  EXPECT_EQ(parts, 2);
  VexelShapeGetNumPoints(shape, 0, 0, &n);
  EXPECT_EQ(n, 10);
  CVemEnvelopeImpl* window = new CVemEnvelopeImpl;
  window->set(-1, -1, 20, 20);
  VemRef<IVemGeometry> clipped(gaps->clip(window));
  window->release();
  VemRef<IVemPolyline> clippedLine = VemRef<IVemPolyline>::query(clipped.get(), IID_IVemPolyline);
  ASSERT_TRUE(clippedLine);
  EXPECT_EQ(clippedLine->getPartCount(), 2);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
}

TEST(Path, AssignmentSharesThePointsAndRebuildsTheEnvelope) {
  CVemPt small[] = {{0, 0}, {1, 1}};
  CVemPt large[] = {{-5, 2}, {20, 30}};
  VemRef<CVemPathImpl> path(new CVemPathImpl(small, 2, 0)), other(new CVemPathImpl(large, 2, 0));
  VemRef<IVemEnvelope> before(path->getEnvelope());
  ASSERT_TRUE(before);
  *path = *other;
  VemRef<CVemPointCollectionImpl> shared(path->getIfsPoints2()), source(other->getIfsPoints2());
  EXPECT_EQ(shared.get(), source.get());
  VemRef<IVemEnvelope> after(path->getEnvelope());
  EXPECT_EQ(after.get(), before.get());  // the same cached object, rebuilt
  EXPECT_DOUBLE_EQ(after->getX(), -5);
  EXPECT_DOUBLE_EQ(after->getY(), 2);
  EXPECT_DOUBLE_EQ(after->getWidth(), 25);
  EXPECT_DOUBLE_EQ(after->getHeight(), 28);
}
