// CVemEnvelopeMixin: the second base of every geometry implementation. It owns the
// geometry's cached envelope, builds it on first demand and rebuilds it on a change.
// Also the extreme-coordinate helpers the geometries build their envelopes with.
//
// Threads: the const calls of a geometry may run on several threads at once (a coordinate
// system's horizon polygon is read by every thread projecting with that system), and the
// first of them builds the cache. That build runs under the geometry's own lock (a parent's
// build may take its parts' locks, never the other way round) and the cache is published
// complete. Edits, invalidateEnvelope among them, need the geometry to themselves.
#pragma once
#include <atomic>
#include <mutex>

#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/geomkit_export.h"

class IVemPointCollection;

class GEOMKIT_EXPORT CVemEnvelopeMixin {
 public:
  CVemEnvelopeMixin() = default;
  // Clones the other's cache when it has been built.
  CVemEnvelopeMixin(const CVemEnvelopeMixin& other);
  CVemEnvelopeMixin& operator=(const CVemEnvelopeMixin&) = delete;
  virtual ~CVemEnvelopeMixin() = default;

  // Fills the cache from the geometry's coordinates (through addToEnvelope).
  virtual void makeEnvelope() const = 0;
  // Empties the cache, then rebuilds it at once.
  virtual void invalidateEnvelope();

  void addToEnvelope(const CVemPt& p) const;
  void addToEnvelope(const IVemEnvelope& e) const;
  // The cache with one more reference, built first when missing; null when nothing was built.
  IVemEnvelope* envelope() const;

 private:
  GEOMKIT_NO_EXPORT CVemEnvelopeImpl* cache() const;
  mutable VemRef<CVemEnvelopeImpl> m_cache;
  // Set, with release order, once m_cache holds the complete envelope: a reader that sees it
  // set reads the cache without the lock.
  mutable std::atomic<bool> m_cacheBuilt{false};
  // Held while the cache is first built; a lock per geometry, so threads building the envelopes
  // of different geometries never wait for each other.
  mutable std::mutex m_cacheBuildLock;
};

// The extreme coordinates of a point array: both (0, 0) for count 0 or less.
GEOMKIT_EXPORT void FindMinMax(CVemPt* points, int count, CVemPt& min, CVemPt& max);
// The same over a collection read with getXY.
GEOMKIT_EXPORT void FindMinMax2(IVemPointCollection* points, CVemPt& min, CVemPt& max);
