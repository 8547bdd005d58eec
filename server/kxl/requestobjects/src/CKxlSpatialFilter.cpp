// CKxlSpatialFilter: the geometry of a spatial filter, projected and buffered.
#include "requestobjects/CKxlSpatialFilter.h"

#include "KxlReport.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemProjectionPipelines.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "geomkit/CVemFeatureBuffer.h"
#include "geomkit/CVemPolygonImpl.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlSpatialFilterElement.h"

CKxlSpatialFilter::CKxlSpatialFilter(CKxlCoordSys* filterCoordSys, int mapUnits)
    : m_filterCoordSys(VemRef<CKxlCoordSys>::share(filterCoordSys)), m_mapUnits(mapUnits == 0 ? 1 : mapUnits) {
  VemRef<CVemPolygonImpl> empty(new CVemPolygonImpl());
  if (empty) m_filter.reset(new CVemSpatialFilterImpl(*empty, 1));
}

CKxlSpatialFilter::~CKxlSpatialFilter() = default;

bool CKxlSpatialFilter::read(IKxlObject* element) {
  m_element = VemRef<IKxlSpatialFilter>::query(element, IID_IKxlSpatialFilter);
  if (!m_element || !m_filter) return false;
  const CVemUString& relationText = m_element->getRelation().getString();
  VemSpatialRelationType relation;
  if (relationText.isEqualTo(CVemUString("area_intersection"))) {
    relation = VemSpatialRelationAreaIntersection;
  } else if (relationText.isEqualTo(CVemUString("envelope_intersection"))) {
    relation = VemSpatialRelationEnvelopeIntersection;
  } else {
    kxlobjects::report(kxlobjects::kReportError, "msgBADSPREL");
    return false;
  }
  m_filter->setSpatialRelation(relation);

  // The filter works on a copy of the element's geometry: projecting and densifying change
  // their input in place, and the element keeps writing the geometry the request gave.
  VemRef<IVemGeometry> given(m_element->getGeometry());
  VemRef<IVemObject> copy(given ? given->clone() : nullptr);
  VemRef<IVemGeometry> geometry = VemRef<IVemGeometry>::query(copy.get(), IID_IVemGeometry);
  const IVemGeometry::Type geometryType = geometry ? geometry->isA() : IVemGeometry::TypeGeometry;
  VemRef<IKxlCoordSys> ownCoordSys(m_element->getFilterCoordSys());
  if (geometry && m_filterCoordSys && ownCoordSys) {
    VemRef<CKxlCoordSys> own(new CKxlCoordSys);
    VemRef<IVemCoordSys> from(own && own->read(ownCoordSys.get()) ? own->getVemCoordSys() : nullptr);
    VemRef<IVemCoordSys> to(m_filterCoordSys->getVemCoordSys());
    if (from && to) {
      VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(*from, *to));
      geometry.reset(applicator ? FilterGeometryApplicator(geometry.get(), *applicator) : nullptr);
    } else {
      geometry.reset();
    }
  }
  if (!geometry) {
    kxlobjects::report(kxlobjects::kReportError, "msgBADPROJFILTERGEOM");
    return false;
  }

  VemRef<IKxlBuffer> bufferElement(m_element->getBuffer());
  if (!bufferElement) {
    m_filter->setGeometry(geometry.get());
    return true;
  }
  m_buffer.reset(new CKxlBuffer(m_mapUnits));
  if (m_buffer) m_buffer->read(bufferElement.get());
  VemRef<CVemFeatureBuffer> builder(m_buffer
                                        ? new CVemFeatureBuffer(static_cast<VemFeatureType>(geometryType),
                                                                m_buffer->getDistance(), m_buffer->getSmoothEdges())
                                        : nullptr);
  VemRef<IVemFeatureGeometry> feature = VemRef<IVemFeatureGeometry>::query(geometry.get(), IID_IVemFeatureGeometry);
  VemRef<IVemPolygon> polygon;
  if (builder && feature && builder->addFeature(feature.get())) polygon.reset(builder->buildBuffer());
  if (!polygon) {
    kxlobjects::report(kxlobjects::kReportError, "msgBADBUF");
    return false;
  }
  m_filter->setGeometry(polygon.get());
  return true;
}

void CKxlSpatialFilter::toString(CVemUString& out) {
  if (m_element) m_element->appendKxl(out, nullptr);
}

void CKxlSpatialFilter::densify(double tolerance) {
  if (tolerance <= 0 || !m_filter) return;
  VemRef<IVemGeometry> geometry(m_filter->getGeometry());
  if (!geometry) return;
  if (geometry->isA() == IVemGeometry::TypePolyline) {
    VemRef<IVemPolyline> line = VemRef<IVemPolyline>::query(geometry.get(), IID_IVemPolyline);
    if (line) line->densify(tolerance);
  } else if (geometry->isA() == IVemGeometry::TypePolygon) {
    VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(geometry.get(), IID_IVemPolygon);
    if (polygon) polygon->densify(tolerance);
  }
}
