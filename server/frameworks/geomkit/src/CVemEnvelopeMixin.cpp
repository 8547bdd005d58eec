// CVemEnvelopeMixin: the cached envelope of a geometry; FindMinMax and FindMinMax2.
#include "geomkit/CVemEnvelopeMixin.h"

#include <mutex>

CVemEnvelopeMixin::CVemEnvelopeMixin(const CVemEnvelopeMixin& other) {
  if (!other.m_cacheBuilt.load(std::memory_order_acquire)) return;
  m_cache.reset(static_cast<CVemEnvelopeImpl*>(other.m_cache->clone()));
  m_cacheBuilt.store(m_cache != nullptr, std::memory_order_release);
}

CVemEnvelopeImpl* CVemEnvelopeMixin::cache() const {
  if (!m_cache) m_cache.reset(new CVemEnvelopeImpl);
  return m_cache.get();
}

void CVemEnvelopeMixin::addToEnvelope(const CVemPt& p) const {
  if (CVemEnvelopeImpl* c = cache()) c->add(p);
}

void CVemEnvelopeMixin::addToEnvelope(const IVemEnvelope& e) const {
  if (CVemEnvelopeImpl* c = cache()) c->add(e);
}

IVemEnvelope* CVemEnvelopeMixin::envelope() const {
  if (m_cacheBuilt.load(std::memory_order_acquire)) return m_cache.shareRef();
  std::lock_guard<std::mutex> hold(m_cacheBuildLock);
  if (!m_cache) makeEnvelope();  // another thread may have built it while this one waited
  m_cacheBuilt.store(m_cache != nullptr, std::memory_order_release);
  return m_cache.shareRef();
}

void CVemEnvelopeMixin::invalidateEnvelope() {
  // Earlier holders of the cache see the rebuilt bounds: it is the same object.
  if (m_cache) m_cache->clear();
  makeEnvelope();
  m_cacheBuilt.store(m_cache != nullptr, std::memory_order_release);
}

void FindMinMax(CVemPt* points, int count, CVemPt& min, CVemPt& max) {
  if (count <= 0 || !points) {
    min = CVemPt();
    max = CVemPt();
    return;
  }
  min = max = points[0];
  for (int i = 1; i < count; ++i) {
    if (points[i].x > max.x)
      max.x = points[i].x;
    else if (points[i].x < min.x)
      min.x = points[i].x;
    if (points[i].y > max.y)
      max.y = points[i].y;
    else if (points[i].y < min.y)
      min.y = points[i].y;
  }
}

void FindMinMax2(IVemPointCollection* points, CVemPt& min, CVemPt& max) {
  int count = points ? points->getCount() : 0;
  if (count <= 0) {
    min = CVemPt();
    max = CVemPt();
    return;
  }
  points->getXY(0, min.x, min.y);
  max = min;
  for (int i = 1; i < count; ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    if (x > max.x)
      max.x = x;
    else if (x < min.x)
      min.x = x;
    if (y > max.y)
      max.y = y;
    else if (y < min.y)
      min.y = y;
  }
}
