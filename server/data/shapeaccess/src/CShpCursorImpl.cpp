// CShpCursorImpl: set-up, advancing and building the features of a shapefile query.
#include "shapeaccess/CShpCursorImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coordsys/IVemCoordSys.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/VemDateConverter.h"
#include "dbfaccess/CShpRelation.h"
#include "geomkit/VemShapeBridge.h"
#include "shapeaccess/CShpBoundingBoxImpl.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpShapeFileImpl.h"
#include "unicode/fmtable.h"

namespace {

void printRowMessage(const char* key, long rowId) {
  const icu::Formattable argument(CVemUString(std::to_string(rowId).c_str()));
  printMsg(VEM_MSG_ERROR, "shapeaccess", key, &argument);
}

template <class T>
VemRef<T> adoptAs(IVemObject* object) {
  T* typed = dynamic_cast<T*>(object);
  if (!typed && object) object->release();
  return VemRef<T>(typed);
}

}  // namespace

CShpCursorImpl::CShpCursorImpl(IVemQuery* query, CShpShapeFileImpl* shapeFile)
    : m_shapeFile(VemRef<CShpShapeFileImpl>::share(shapeFile)), m_query(VemRef<IVemQuery>::share(query)) {
  setUp();
  if (m_fields) performQuery();
}

CShpCursorImpl::~CShpCursorImpl() = default;

void* CShpCursorImpl::queryInterface(long id) {
  if (id != IID_IVemCursor && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemCursor*>(this);
}

IVemObject* CShpCursorImpl::clone() const { return new CShpCursorImpl(m_query.get(), m_shapeFile.get()); }

void CShpCursorImpl::getCodePage(CVemUString& codePage) const {
  codePage = m_shapeFile ? m_shapeFile->getCodePage() : CVemUString();
}

void CShpCursorImpl::setUp() {
  if (!m_query || !m_shapeFile) return;
  VemRef<IVemCoordSys> featureSystem(m_query->getFeatureCoordSys());
  VemRef<IVemCoordSys> dataSystem(m_shapeFile->getCoordSys());
  VemRef<IVemCoordSys> querySystem(m_query->getCoordSys());
  if (dataSystem && featureSystem) m_applicator.reset(new CVemPointCoordSysApplicator(*dataSystem, *featureSystem));

  // The accuracy is given in the query's system; the locale point says where to measure it in
  // the feature system, whose units may differ.
  m_tolerance = m_query->getAccuracy();
  CVemPt locale;
  if (m_tolerance > 0 && m_query->getAccuracyLocale(locale) && querySystem && featureSystem) {
    CVemPt a = locale, b(locale.x + m_tolerance, locale.y);
    querySystem->convert(a, *featureSystem);
    querySystem->convert(b, *featureSystem);
    const double distance = std::hypot(b.x - a.x, b.y - a.y);
    if (std::isfinite(distance)) m_tolerance = distance / 2;
  }

  VemRef<IVemEnvelope> extent(m_shapeFile->getExtent());
  double box[4] = {extent->getX(), extent->getY(), extent->getX() + extent->getWidth(),
                   extent->getY() + extent->getHeight()};

  m_spatialQuery = VemRef<IVemSpatialQuery>::query(m_query.get(), IID_IVemSpatialQuery);
  if (m_spatialQuery) {
    VemRef<IVemSpatialFilterEnum> filters(m_spatialQuery->getSpatialFilters());
    VemRef<CVemPointCoordSysApplicator> toData;
    if (querySystem && dataSystem) toData.reset(new CVemPointCoordSysApplicator(*querySystem, *dataSystem));
    for (VemRef<IVemSpatialFilter> filter(filters ? filters->next() : nullptr); filter; filter.reset(filters->next())) {
      m_hasFilters = true;
      VemRef<IVemGeometry> given(filter->getGeometry());
      if (!given) continue;
      // The pipeline may change its input in place: the query's own filter stays as it was.
      VemRef<IVemGeometry> projected = adoptAs<IVemGeometry>(given->clone());
      if (projected && toData) projected.reset(FilterGeometryApplicator(projected.get(), *toData));
      if (!projected) continue;
      VemRef<IVemEnvelope> envelope(projected->getEnvelope());
      if (!envelope) continue;
      box[0] = std::max(box[0], envelope->getX());
      box[1] = std::max(box[1], envelope->getY());
      box[2] = std::min(box[2], envelope->getX() + envelope->getWidth());
      box[3] = std::min(box[3], envelope->getY() + envelope->getHeight());
      Filter entry{projected, filter->getSpatialRelation()};
      entry.isRectangle = entry.relation == VemSpatialRelationAreaIntersection &&
                          shapeaccess::filterRectangle(projected.get(), entry.rectangle);
      m_hasRectangleFilters = m_hasRectangleFilters || entry.isRectangle;
      m_filters.push_back(entry);
    }
    initClipRegion();
  }

  m_relation.reset(new CShpRelation());
  m_relation->setCodePage(m_shapeFile->getCodePage());
  CVemUString where;
  VemDateConverter dates;
  if (!dates.convert(where, m_query->getWhereClause(), VemDateConverter::ModeTableFile))
    where = m_query->getWhereClause();
  const int opened = m_relation->open(m_shapeFile->getPath(), m_shapeFile->getName(), m_query->getJoinTables(),
                                      m_query->getSubFields(), where, m_query->getJoinExpression(),
                                      m_shapeFile->isShared(), 0, m_shapeFile->isAttrIndexUsed());
  m_fields.reset(m_relation->getFields());
  if (getLastError(false) != 0) return;
  if (opened != 0) {
    // A table that did not open is not kept as the relation's last error.
    m_error = opened;
    m_relation->getErrorMsg(m_errorText);
    m_end = true;
    return;
  }
  if (m_hasFilters) {
    m_candidates.reset(new CShpList());
    // A box the filters leave empty (or a filter that could not be projected) finds nothing.
    if (!m_filters.empty() && box[0] <= box[2] && box[1] <= box[3]) {
      const VemRef<CShpBoundingBoxImpl> searchBox(new CShpBoundingBoxImpl(box[0], box[1], box[2], box[3]));
      m_candidates.reset(m_shapeFile->spatialSearch(*searchBox));
      if (!m_candidates) {
        m_end = true;
        if (getLastError(false) == 0) m_error = SHP_FAILURE;
        return;
      }
    }
  }
  seekFirst();
}

void CShpCursorImpl::seekFirst() {
  m_end = m_relation->top() != 0;
  if (getLastError(true) != 0 || !m_hasFilters) return;
  if (m_relation->canGo()) {
    m_candidates->reset();
    m_end = false;
    skip();
    return;
  }
  while (!m_end && !isCandidate(m_relation->getRowId())) {
    m_end = m_relation->next() != 0;
    if (getLastError(true) != 0) return;
  }
}

bool CShpCursorImpl::isCandidate(long rowId) const {
  return rowId >= 1 && rowId <= INT32_MAX && m_candidates->search(static_cast<int32_t>(rowId)) != nullptr;
}

void CShpCursorImpl::skip() {
  if (m_end) return;
  if (m_hasFilters && m_relation->canGo()) {
    int32_t candidate = m_candidates->next();
    // Candidates the rectangle filters turn down are passed over before their rows are read.
    while (candidate > 0 && m_hasRectangleFilters && passesRectangleFilters(candidate) == 0) {
      if (getLastError(true) != 0) return;
      candidate = m_candidates->next();
    }
    if (getLastError(true) != 0) return;
    m_end = !(candidate > 0 && m_relation->go(candidate) == 0);
  } else {
    int result = m_relation->next();
    while (m_hasFilters && result == 0 && !isCandidate(m_relation->getRowId())) result = m_relation->next();
    m_end = result != 0;
  }
  getLastError(true);
}

int CShpCursorImpl::getLastError(bool report) {
  if (m_error != 0) return m_error;
  if (m_shapeFile) m_error = m_shapeFile->getLastError();
  if (m_error == 0 && m_relation) {
    m_error = m_relation->getLastError();
    if (m_error != 0) m_relation->getErrorMsg(m_errorText);
  }
  if (m_error == 0) return 0;
  m_end = true;
  m_current.reset();
  if (report && m_error == SHP_CHANGED) {
    const icu::Formattable argument(m_shapeFile->getFullName());
    m_errorText.remove();
    getMsg(m_errorText, "shapeaccess", "msgQUERYBROKEN", &argument);
    printMsg(VEM_MSG_ERROR, "shapeaccess", "msgQUERYBROKEN", &argument);
    sendMsg("shapeaccess", "msgQUERYBROKEN", &argument);
  }
  return m_error;
}

int CShpCursorImpl::passesRectangleFilters(long rowId) {
  if (rowId == m_rectanglesPassed) return 1;
  const int record = static_cast<int>(std::min<long>(rowId, INT32_MAX));
  for (const Filter& filter : m_filters) {
    if (!filter.isRectangle) continue;
    const int meets = m_shapeFile->recordMeetsRectangle(record, filter.rectangle, m_scratch);
    if (meets != 1) return meets;
  }
  m_rectanglesPassed = rowId;
  return 1;
}

bool CShpCursorImpl::passesFilters(IVemFeatureGeometry* geometry, long rowId) {
  for (const Filter& filter : m_filters) {
    if (filter.isRectangle) continue;
    auto* filterGeometry = dynamic_cast<IVemFeatureGeometry*>(filter.geometry.get());
    long code = 0;
    const int related = checkSpatialRelation(filter.relation, filterGeometry, geometry, 0, code);
    if (code != 0) {
      printRowMessage("msgVEXELVALIDATIONFAILED", rowId);
      return false;
    }
    if (!related) return false;
  }
  return true;
}

void CShpCursorImpl::initClipRegion() {
  for (const Filter& filter : m_filters) {
    VemRef<IVemEnvelope> envelope(filter.geometry->getEnvelope());
    if (!envelope) continue;
    VemRef<IVemPolygon> clip;
    if (filter.relation != VemSpatialRelationEnvelopeIntersection) {
      clip = VemRef<IVemPolygon>::share(dynamic_cast<IVemPolygon*>(filter.geometry.get()));
    } else {
      clip.reset(envelope->toPolygon());
    }
    if (!clip) continue;
    if (!m_clipRegion) {
      m_clipRegion = clip;
    } else {
      m_clipRegion = adoptAs<IVemPolygon>(m_clipRegion->intersect(clip.get()));
      if (!m_clipRegion) return;
    }
  }
}

VemRef<IVemFeatureGeometry> CShpCursorImpl::finishGeometry(VemRef<IVemFeatureGeometry> geometry) {
  if (m_clipRegion && m_spatialQuery && m_spatialQuery->getClipMode()) {
    geometry = adoptAs<IVemFeatureGeometry>(geometry->intersect(m_clipRegion.get()));
    if (!geometry) return geometry;
  }
  auto* polygon = dynamic_cast<IVemPolygon*>(geometry.get());
  auto* polyline = dynamic_cast<IVemPolyline*>(geometry.get());
  const double densify = m_query->getDensifyTolerance();
  if (densify > 0) {
    if (polygon) polygon->densify(densify);
    if (polyline) polyline->densify(densify);
  }
  if (m_applicator) {
    // Nothing of the shape in the feature system's valid area: the record yields no feature,
    // never one with coordinates of the data system.
    geometry = adoptAs<IVemFeatureGeometry>(FeatureGeometryApplicator(geometry.get(), *m_applicator));
    if (!geometry) return geometry;
    polygon = dynamic_cast<IVemPolygon*>(geometry.get());
    polyline = dynamic_cast<IVemPolyline*>(geometry.get());
  }
  if (polygon || polyline) {
    if (polygon) polygon->generalize(m_tolerance);
    if (polyline) polyline->generalize(m_tolerance);
    VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
    if (!envelope || (envelope->getWidth() == 0 && envelope->getHeight() == 0)) geometry.reset();
  }
  return geometry;
}

void CShpCursorImpl::performQuery() {
  m_current.reset();
  if (!m_query || !m_fields) return;
  const int shapeSlot = m_relation->getShapeFieldNumber();
  while (!m_end) {
    VemRef<IVemFeatureGeometry> geometry;
    bool keep = true;
    if (shapeSlot != -1 || m_hasFilters) {
      const long rowId = m_relation->getRowId();
      if (getLastError(true) != 0) return;
      // The rectangle filters first, on the record's coordinates: a record they turn down costs
      // no geometry. A record without a readable shape goes on to the message below.
      if (m_hasRectangleFilters && passesRectangleFilters(rowId) == 0) {
        if (getLastError(true) != 0) return;
        skip();
        continue;
      }
      if (getLastError(true) != 0) return;
      geometry.reset(m_shapeFile->readGeometry(static_cast<int>(std::min<long>(rowId, INT32_MAX))));
      if (getLastError(true) != 0) return;
      if (!geometry) {
        printRowMessage("msgNOGEOMETRYREAD", rowId);
        // A record without a readable shape cannot be shown to meet a filter.
        keep = !m_hasFilters;
      } else {
        keep = passesFilters(geometry.get(), rowId);
      }
    }
    if (!keep) {
      skip();
      continue;
    }
    if (shapeSlot == -1) {
      geometry.reset();
    } else if (geometry) {
      geometry = finishGeometry(geometry);
      // The shape vanished on the way (clipped away, outside the feature system, generalised to
      // a point): no feature here, the next call moves on.
      if (!geometry) return;
    }
    const int count = m_fields->getCount();
    if (count < 1) return;
    VemRef<CVemVariantCollection> values(new CVemVariantCollection(count));
    if (geometry && shapeSlot >= 0) {
      VemRef<CVemVariant> shape(new CVemVariant(geometry.get()));
      values->set(shapeSlot, shape.get());
    }
    const int read = m_relation->readFields(*values);
    if (getLastError(true) != 0) return;
    if (!read) {
      m_error = SHP_FAILURE;
      m_end = true;
      return;
    }
    VemRef<IVemRow> row(new CVemRowImpl(*m_fields, *values));
    m_current.reset(new CVemFeatureImpl(row.get(), geometry.get()));
    return;
  }
}

IVemData* CShpCursorImpl::next() {
  if (m_end && !m_current) return nullptr;
  IVemData* result = m_current.detach();
  if (!m_end) {
    skip();
    performQuery();
  }
  return result;
}

void CShpCursorImpl::reset() {
  if (!m_relation || m_error != 0) return;
  if (m_candidates) m_candidates->reset();
  seekFirst();
  performQuery();
}
