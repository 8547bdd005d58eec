// CKxlBuffer: reading a BUFFER and the query that selects a target layer's features inside a
// buffer polygon.
#include "requestobjects/CKxlBuffer.h"

#include "corekit/ScaleHandler.h"
#include "corekit/VemUnits.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "requestobjects/CKxlSpatialQuery.h"
#include "requestparser/CKxlBufferElement.h"

CKxlBuffer::CKxlBuffer(int mapUnits) : m_mapUnits(mapUnits == 0 ? 1 : mapUnits) {}

CKxlBuffer::~CKxlBuffer() = default;

bool CKxlBuffer::read(IKxlObject* element) {
  VemRef<IKxlBuffer> buffer = VemRef<IKxlBuffer>::query(element, IID_IKxlBuffer);
  if (!buffer) return false;
  buffer->appendKxl(m_keptText, nullptr);
  m_distance = buffer->getDistance().isValid() ? buffer->getDistance().getDouble() : 0;
  m_smoothEdges = buffer->getSmoothEdges().isValid() ? buffer->getSmoothEdges().getDouble() : 0;
  m_bufferUnits = buffer->getBufferUnits().isValid() ? vemora_getUnitFromName(buffer->getBufferUnits().getString()) : 0;
  m_targetLayer.reset(buffer->getTargetLayer());
  if (m_targetLayer) {
    if (m_targetLayer->getId().isValid()) {
      m_targetId = m_targetLayer->getId().getString();
      m_targetUniqueId = m_targetId;
    } else {
      m_targetName = m_targetLayer->getName().getString();
      m_targetUniqueId = m_targetName;
    }
    VemRef<IKxlQuery> query(buffer->getQuery());
    if (query) {
      m_targetQuery.reset(new CKxlSpatialQuery(m_mapUnits));
      if (m_targetQuery && !m_targetQuery->read(query.get())) m_targetQuery.reset();
    }
  }
  m_doProject = buffer->getProject().isValid() ? static_cast<int>(buffer->getProject().getBool()) : 1;
  return true;
}

double CKxlBuffer::getDistance() const {
  return m_bufferUnits ? ScaleHandler::convert(m_distance, m_bufferUnits, m_mapUnits) : m_distance;
}

double CKxlBuffer::getSmoothEdges() const {
  return m_bufferUnits ? ScaleHandler::convert(m_smoothEdges, m_bufferUnits, m_mapUnits) : m_smoothEdges;
}

IKxlLayer* CKxlBuffer::getKxlTargetLayer() { return m_targetLayer.shareRef(); }

IVemSpatialQuery* CKxlBuffer::getVemSpatialQuery(IVemPolygon* bufferPolygon) {
  if (!bufferPolygon) return nullptr;
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*bufferPolygon, 1));
  if (!filter) return nullptr;
  filter->setSpatialRelation(VemSpatialRelationAreaIntersection);
  VemRef<IVemSpatialQuery> query(m_targetQuery
                                     ? m_targetQuery->getVemSpatialQuery()
                                     : new CVemSpatialQueryImpl(CVemUString("#ALL#"), CVemUString(), CVemUString()));
  if (!query) return nullptr;
  query->addSpatialFilter(filter.get());
  return query.detach();
}
