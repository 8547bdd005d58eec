// CVemPointCollectionImpl: the owned CVemPt array and its edits.
#include "geomkit/CVemPointCollectionImpl.h"

#include <climits>

#include "geomkit/CVemPointImpl.h"
#include "geomkit/IVemPointApplicator.h"
#include "geomkit/VemGeneralize.h"

namespace {
// Counts are ints in the interface: larger arrays are refused rather than truncated.
bool fits(unsigned long n) { return n < static_cast<unsigned long>(INT_MAX); }
}  // namespace

CVemPointCollectionImpl::CVemPointCollectionImpl(unsigned long n) {
  if (n == 0 || !fits(n)) return;
  m_points = new CVemPt[n];
  if (m_points) m_count = static_cast<int>(n);
}

CVemPointCollectionImpl::CVemPointCollectionImpl(const CVemPointCollectionImpl& other) : IVemPointCollection(other) {
  copyFrom(other.m_points, static_cast<unsigned long>(other.m_count), 0);
}

CVemPointCollectionImpl::CVemPointCollectionImpl(CVemPt* pts, unsigned long n, int adopt) {
  if (adopt) {
    m_points = pts;
    m_count = pts && fits(n) ? static_cast<int>(n) : 0;
    return;
  }
  if (n != 0 && pts) copyFrom(pts, n, 0);
}

CVemPointCollectionImpl::CVemPointCollectionImpl(IVemPointCollection* other) {
  int n = other ? other->getCount() : 0;
  if (n <= 0) return;
  m_points = new CVemPt[static_cast<size_t>(n) + 1];
  if (!m_points) return;
  for (int i = 0; i < n; ++i) other->getXY(i, m_points[i].x, m_points[i].y);
  m_count = n;
}

CVemPointCollectionImpl::~CVemPointCollectionImpl() { delete[] m_points; }

void CVemPointCollectionImpl::copyFrom(const CVemPt* pts, unsigned long n, unsigned long spare) {
  if (n == 0 || !pts || !fits(n + spare)) return;
  m_points = new CVemPt[n + spare];
  if (!m_points) return;
  for (unsigned long i = 0; i < n; ++i) m_points[i] = pts[i];
  m_count = static_cast<int>(n);
}

IVemPoint* CVemPointCollectionImpl::get(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  return new CVemPointImpl(m_points[index]);
}

int CVemPointCollectionImpl::getXY(int index, double& x, double& y) const {
  if (index < 0 || index >= m_count) return 0;
  x = m_points[index].x;
  y = m_points[index].y;
  return 1;
}

int CVemPointCollectionImpl::apply(IVemPointApplicator* applicator) {
  if (!applicator) return 0;
  return applicator->apply(m_points, m_count);
}

int CVemPointCollectionImpl::set(int index, CVemPt& p) {
  if (index < 0 || index >= m_count) return 0;
  m_points[index] = p;
  return 1;
}

int CVemPointCollectionImpl::set(CVemPt* pts, int n) {
  // The copy is made before the old array goes: `pts` may point into it.
  CVemPt* old = m_points;
  m_points = nullptr;
  m_count = 0;
  if (n > 0) copyFrom(pts, static_cast<unsigned long>(n), 0);
  delete[] old;
  return 1;
}

int CVemPointCollectionImpl::setref(CVemPt* pts, int n) {
  delete[] m_points;
  m_points = n > 0 ? pts : nullptr;
  if (n <= 0) delete[] pts;  // an adopted array is ours even when it holds nothing
  m_count = n > 0 ? n : 0;
  return 1;
}

void CVemPointCollectionImpl::addPointCollection(IVemPointCollection* other) {
  int added = other ? other->getCount() : 0;
  if (added <= 0 || !fits(static_cast<unsigned long>(m_count) + added + 1)) return;
  CVemPt* joined = new CVemPt[static_cast<size_t>(m_count) + added + 1];
  if (!joined) return;
  for (int i = 0; i < m_count; ++i) joined[i] = m_points[i];
  for (int i = 0; i < added; ++i) other->getXY(i, joined[m_count + i].x, joined[m_count + i].y);
  delete[] m_points;
  m_points = joined;
  m_count += added;
}

void CVemPointCollectionImpl::generalize(double tolerance) {
  if (m_points) m_count = ::generalize(m_points, m_count, tolerance);
}

void CVemPointCollectionImpl::densify(double tolerance) {
  if (!m_points) return;
  CVemPt* dense = nullptr;
  unsigned long count = static_cast<unsigned long>(m_count);
  if (::densify(m_points, dense, count, tolerance) != 1) return;
  delete[] m_points;
  m_points = dense;
  m_count = static_cast<int>(count);
}

void* CVemPointCollectionImpl::queryInterface(long id) {
  if (id != IID_IVemPointCollection && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemPointCollection*>(this);
}

IVemObject* CVemPointCollectionImpl::clone() const { return new CVemPointCollectionImpl(*this); }
