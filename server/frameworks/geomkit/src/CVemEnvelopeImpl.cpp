// CVemEnvelopeImpl: bounds, growth by points and envelopes, intersection and the
// conversion into a clockwise polygon.
#include "geomkit/CVemEnvelopeImpl.h"

#include "geomkit/CVemPolygonImpl.h"

namespace {
constexpr double kEmptyMin = 1e40;
constexpr double kEmptyMax = -1e40;
}  // namespace

CVemEnvelopeImpl::CVemEnvelopeImpl() : m_minX(kEmptyMin), m_minY(kEmptyMin), m_maxX(kEmptyMax), m_maxY(kEmptyMax) {}

CVemEnvelopeImpl::CVemEnvelopeImpl(const CVemEnvelopeImpl& other)
    : IVemEnvelope(other), m_minX(other.m_minX), m_minY(other.m_minY), m_maxX(other.m_maxX), m_maxY(other.m_maxY) {}

void CVemEnvelopeImpl::set(const double& minX, const double& minY, const double& maxX, const double& maxY) {
  m_minX = minX;
  m_minY = minY;
  m_maxX = maxX;
  m_maxY = maxY;
}

void CVemEnvelopeImpl::set(CVemEnvelopeImpl& other) { set(other.m_minX, other.m_minY, other.m_maxX, other.m_maxY); }

void CVemEnvelopeImpl::clear() { set(kEmptyMin, kEmptyMin, kEmptyMax, kEmptyMax); }

void CVemEnvelopeImpl::add(const CVemPt& p) {
  if (p.x < m_minX) m_minX = p.x;
  if (p.x > m_maxX) m_maxX = p.x;
  if (p.y < m_minY) m_minY = p.y;
  if (p.y > m_maxY) m_maxY = p.y;
}

void CVemEnvelopeImpl::add(const IVemEnvelope& other) {
  double x = other.getX(), y = other.getY();
  double maxX = x + other.getWidth(), maxY = y + other.getHeight();
  if (x < m_minX) m_minX = x;
  if (maxX > m_maxX) m_maxX = maxX;
  if (y < m_minY) m_minY = y;
  if (maxY > m_maxY) m_maxY = maxY;
}

IVemPolygon* CVemEnvelopeImpl::toPolygon() const {
  CVemPt ring[5] = {{m_minX, m_minY}, {m_minX, m_maxY}, {m_maxX, m_maxY}, {m_maxX, m_minY}, {m_minX, m_minY}};
  unsigned long start = 0;
  return new CVemPolygonImpl(ring, 5, 1, &start, 0, nullptr, 0.0);
}

int CVemEnvelopeImpl::intersects(const IVemEnvelope& o) const {
  double ox = o.getX(), oy = o.getY();
  return m_minX <= ox + o.getWidth() && ox <= m_maxX && oy + o.getHeight() >= m_minY && oy <= m_maxY;
}

void* CVemEnvelopeImpl::queryInterface(long id) {
  if (id != IID_IVemEnvelope && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemEnvelope*>(this);
}

IVemObject* CVemEnvelopeImpl::clone() const { return new CVemEnvelopeImpl(*this); }
