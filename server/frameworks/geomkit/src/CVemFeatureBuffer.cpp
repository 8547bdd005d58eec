// CVemFeatureBuffer: the geometries of a buffer request and their buffer polygon.
#include "geomkit/CVemFeatureBuffer.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "geomkit/VemShapeBridge.h"

CVemFeatureBuffer::CVemFeatureBuffer(VemFeatureType type, double distance, double smoothEdges)
    : m_geometries(new CVemObjectList), m_featureType(type), m_distance(distance), m_smoothEdges(smoothEdges) {}

// Out of line: the list's class is complete only here.
CVemFeatureBuffer::~CVemFeatureBuffer() = default;

int CVemFeatureBuffer::addFeature(IVemFeatureGeometry* geometry) {
  if (!geometry || !m_geometries) return 0;
  m_geometries->add(geometry);
  return 1;
}

IVemPolygon* CVemFeatureBuffer::buildBuffer() {
  VemRef<IVemGeometry> result(bufferGeometry(m_geometries.get(), m_distance));
  return result ? static_cast<IVemPolygon*>(result->queryInterface(IID_IVemPolygon)) : nullptr;
}

void* CVemFeatureBuffer::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return this;
}
