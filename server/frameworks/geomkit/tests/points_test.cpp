// Points, the growable point array, point collections and multipoints.
#include <gtest/gtest.h>

#include "GeometryTestUtil.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPathImpl.h"
#include "geomkit/CVemPointImpl.h"
#include "geomkit/IVemPointApplicator.h"
#include "geomkit/PointCollection.h"
#include "vexel/Vexel.h"

namespace {

// Shifts every coordinate by (dx, dy), as a projection would rewrite them.
class ShiftApplicator : public IVemPointApplicator {
  VEM_REFCOUNT_IMPL
 public:
  ShiftApplicator(double dx, double dy) : m_dx(dx), m_dy(dy) {}
  int apply(CVemPt* points, int count) override {
    seen = count;
    for (int i = 0; i < count; ++i) apply(points[i]);
    return 7;
  }
  int apply(CVemPt& p) override {
    p.x += m_dx;
    p.y += m_dy;
    return 1;
  }
  IVemCoordSys* getToCoordSys() override { return nullptr; }
  IVemCoordSys* getFromCoordSys() override { return nullptr; }
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int seen = -1;

 private:
  double m_dx, m_dy;
};

}  // namespace

TEST(PointValues, PointCollectionGrowsFourfoldWhenFull) {
  PointCollection pc(4, 0);
  EXPECT_EQ(pc.count, 0);
  for (int i = 0; i < 3; ++i) pc.add(CVemPt(i, -i));
  EXPECT_EQ(pc.capacity, 4);
  pc.add(CVemPt(3, -3));
  EXPECT_EQ(pc.capacity, 16);
  EXPECT_EQ(pc.count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(pc[i].x, i);
  PointCollection filled(3, 1);
  EXPECT_EQ(filled.count, 3);
  EXPECT_DOUBLE_EQ(filled[2].y, 0.0);
  PointCollection none(0, 0);  // grows from nothing without writing past its one entry
  for (int i = 0; i < 10; ++i) none.add(CVemPt(i, i));
  EXPECT_EQ(none.count, 10);
  EXPECT_DOUBLE_EQ(none[9].x, 9);
}

TEST(PointValues, CVemPtArithmetic) {
  CVemPt a(1, 2), b(10, 20);
  a += b;
  EXPECT_DOUBLE_EQ(a.x, 11);
  a -= CVemPt(1, 1);
  EXPECT_DOUBLE_EQ(a.y, 21);
  a = a;
  EXPECT_DOUBLE_EQ(a.x, 10);
}

TEST(PointImpl, DivisionSkipsNearZeroDivisorsAndRounding) {
  VemRef<CVemPointImpl> p(new CVemPointImpl(6.0, 8.0));
  VemRef<CVemPointImpl> d(new CVemPointImpl(0.0, 2.0));
  *p /= *d;
  EXPECT_DOUBLE_EQ(p->getX(), 6.0);
  EXPECT_DOUBLE_EQ(p->getY(), 4.0);
  VemRef<CVemPointImpl> unit(new CVemPointImpl(0.5, 10.0));
  VemRef<CVemPointImpl> out(new CVemPointImpl);
  VemRef<CVemPointImpl> raw(new CVemPointImpl(1.3, 26.0));
  round(*raw, *unit, *out);
  EXPECT_DOUBLE_EQ(out->getX(), 1.5);
  EXPECT_DOUBLE_EQ(out->getY(), 30.0);
  EXPECT_EQ(minimum(3, 9), 3ul);
  VemRef<IVemObject> copy(p->clone());
  *p = *d;
  EXPECT_DOUBLE_EQ(static_cast<IVemPoint*>(copy.get())->getX(), 6.0);
  EXPECT_DOUBLE_EQ(p->getY(), 2.0);
}

TEST(PointCollectionImpl, IndexesOutsideTheRangeGiveNullAndZero) {
  CVemPt pts[] = {{1, 2}, {3, 4}};
  VemRef<CVemPointCollectionImpl> c(new CVemPointCollectionImpl(pts, 2, 0));
  double x = -7, y = -7;
  for (int bad : {-1, 2}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(c->get(bad), nullptr);
    EXPECT_EQ(c->getXY(bad, x, y), 0);
    EXPECT_EQ(x, -7);
    CVemPt p(0, 0);
    EXPECT_EQ(c->set(bad, p), 0);
  }
  VemRef<IVemPoint> second(c->get(1));
  EXPECT_DOUBLE_EQ(second->getY(), 4);
  second->setY(99);  // a copy: the collection keeps its point
  EXPECT_EQ(c->getXY(1, x, y), 1);
  EXPECT_DOUBLE_EQ(y, 4);
}

TEST(PointCollectionImpl, AdoptTakesTheArrayCopyLeavesIt) {
  CVemPt* owned = new CVemPt[3];
  owned[2] = CVemPt(5, 6);
  VemRef<CVemPointCollectionImpl> adopted(new CVemPointCollectionImpl(owned, 3, 1));
  EXPECT_EQ(adopted->getref(), owned);  // freed with the collection (checked under ASan)
  CVemPt local[] = {{1, 1}, {2, 2}};
  {
    VemRef<CVemPointCollectionImpl> copied(new CVemPointCollectionImpl(local, 2, 0));
    EXPECT_NE(copied->getref(), local);
  }
  EXPECT_DOUBLE_EQ(local[1].x, 2);
  CVemPt* fresh = new CVemPt[1];
  adopted->setref(fresh, 1);
  EXPECT_EQ(adopted->getCount(), 1);
  adopted->set(local, 2);
  EXPECT_EQ(adopted->getCount(), 2);
  adopted->addPointCollection(adopted.get());  // appending itself doubles it
  std::vector<CVemPt> all = pointsOf(adopted.get());
  expectPoints(all, {{1, 1}, {2, 2}, {1, 1}, {2, 2}});
  VemRef<CVemPointCollectionImpl> fromOther(
      new CVemPointCollectionImpl(static_cast<IVemPointCollection*>(adopted.get())));
  EXPECT_EQ(fromOther->getCount(), 4);
  VemRef<CVemPointCollectionImpl> fromNull(new CVemPointCollectionImpl(static_cast<IVemPointCollection*>(nullptr)));
  EXPECT_EQ(fromNull->getCount(), 0);
}

TEST(PointCollectionImpl, ApplyHandsTheWholeArrayOver) {
  CVemPt pts[] = {{1, 2}, {3, 4}, {5, 6}};
  VemRef<CVemPointCollectionImpl> c(new CVemPointCollectionImpl(pts, 3, 0));
  VemRef<ShiftApplicator> shift(new ShiftApplicator(10, -1));
  EXPECT_EQ(c->apply(shift.get()), 7);
  EXPECT_EQ(shift->seen, 3);
  expectPoints(pointsOf(c.get()), {{11, 1}, {13, 3}, {15, 5}});
}

TEST(PointCollectionImpl, SetFromItsOwnArrayKeepsThePoints) {
  // Dropping the last point by handing the collection its own array back, directly and
  // through a path.
  CVemPt pts[] = {{1, 2}, {3, 4}, {5, 6}};
  VemRef<CVemPointCollectionImpl> c(new CVemPointCollectionImpl(pts, 3, 0));
  EXPECT_EQ(c->set(c->getref(), 2), 1);
  expectPoints(pointsOf(c.get()), {{1, 2}, {3, 4}});
  VemRef<CVemPathImpl> path(new CVemPathImpl(pts, 3, 0));
  VemRef<CVemPointCollectionImpl> own(path->getIfsPoints2());
  path->set(own->getref(), 2);
  expectPoints(pointsOfGeometry(path.get()), {{1, 2}, {3, 4}});
  VemRef<IVemEnvelope> e(path->getEnvelope());
  EXPECT_DOUBLE_EQ(e->getWidth(), 2);
}

TEST(MultiPoint, PointsPartsAndClone) {
  CVemPt pts[] = {{1, 2}, {3, 4}};
  VemRef<CVemMultiPointImpl> mp(new CVemMultiPointImpl(pts, 2, 0));
  EXPECT_EQ(mp->getPartCount(), 2);
  EXPECT_FALSE(mp->isEmpty());
  VemRef<IVemPoint> p(mp->getPoint(1));
  EXPECT_DOUBLE_EQ(p->getX(), 3);
  EXPECT_EQ(mp->getPoint(2), nullptr);
  VemRef<IVemObject> copy(mp->clone());
  VemRef<IVemPointCollection> shared(mp->getPoints());
  CVemPt moved(9, 9);
  static_cast<CVemPointCollectionImpl*>(shared.get())->set(0, moved);
  IVemMultiPoint* clone = static_cast<IVemMultiPoint*>(static_cast<IVemObject*>(copy.get()));
  VemRef<IVemPoint> kept(clone->getPoint(0));
  EXPECT_DOUBLE_EQ(kept->getX(), 1);  // the clone copied the points
  VemRef<CVemMultiPointImpl> empty(new CVemMultiPointImpl);
  EXPECT_TRUE(empty->isEmpty());
}

TEST(MultiPoint, ConvertsToAPointShape) {
  VexelCoordRef ref = nullptr;
  VexelCoordRefCreate(&ref);
  const double rect[4] = {0, 0, 10, 10};
  VexelCoordRefSetXYByEnvelope(ref, rect);
  VexelShape shape = nullptr;
  VexelShapeCreate(ref, &shape);
  CVemPt pts[] = {{1, 2}, {3, 4}, {5, 6}};
  VemRef<CVemMultiPointImpl> mp(new CVemMultiPointImpl(pts, 3, 0));
  ASSERT_EQ(mp->ConvertToVexelShape(&shape), 0);
  EXPECT_TRUE(VexelShapeIsPoint(shape));
  long n = 0;
  VexelShapeGetNumPoints(shape, 0, 0, &n);
  EXPECT_EQ(n, 3);
  // No points: a count of 0 goes to the library, which answers with the nil shape.
  VemRef<CVemMultiPointImpl> empty(new CVemMultiPointImpl);
  EXPECT_EQ(empty->ConvertToVexelShape(&shape), 0);
  VexelShapeGetNumPoints(shape, 0, 0, &n);
  EXPECT_EQ(n, 0);
  // Off the grid: the library's code comes back.
  CVemPt far[] = {{1e15, 0}};
  VemRef<CVemMultiPointImpl> outside(new CVemMultiPointImpl(far, 1, 0));
  EXPECT_EQ(outside->ConvertToVexelShape(&shape), VEXEL_COORD_OUT_OF_BOUNDS);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
}
