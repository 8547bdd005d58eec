// CVemEnvelopeMixin: the second base of every geometry implementation. It owns the
// geometry's cached envelope, builds it on first demand and rebuilds it on a change.
// Also the extreme-coordinate helpers the geometries build their envelopes with.
#pragma once
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/geomkit_export.h"

class IVemPointCollection;

class GEOMKIT_EXPORT CVemEnvelopeMixin {
 public:
  CVemEnvelopeMixin() = default;
  // Clones the other's cache when it has one.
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
};

// The extreme coordinates of a point array: both (0, 0) for count 0 or less.
GEOMKIT_EXPORT void FindMinMax(CVemPt* points, int count, CVemPt& min, CVemPt& max);
// The same over a collection read with getXY.
GEOMKIT_EXPORT void FindMinMax2(IVemPointCollection* points, CVemPt& min, CVemPt& max);
