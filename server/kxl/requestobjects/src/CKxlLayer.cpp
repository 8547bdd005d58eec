// CKxlLayer: reading a configuration's layer with its dataset, query, renderer, coordinate
// system and extensions, and writing it back.
#include "requestobjects/CKxlLayer.h"

#include "KxlReport.h"
#include "corekit/CVemUStringArray.h"
#include "dataobjects/IVemField.h"
#include "requestobjects/CKxlSpatialQuery.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlStoredQueryExtension.h"

CKxlLayer::CKxlLayer(CKxlWorkspaces* workspaces, CKxlProperties* properties, const GenPtrArray* layers,
                     double resolution)
    : m_resolution(resolution),
      m_workspaces(VemRef<CKxlWorkspaces>::share(workspaces)),
      m_layers(layers),
      m_scaleHandler(new ScaleHandler()),
      m_properties(VemRef<CKxlProperties>::share(properties)),
      m_joinFields(new CVemObjectList) {}

CKxlLayer::~CKxlLayer() = default;

void CKxlLayer::setScales() {
  if (m_scaleHandler) m_scaleHandler->setScales(m_minScale, m_maxScale, 400, getMapUnits(), m_resolution);
}

bool CKxlLayer::read(IKxlObject* element) {
  m_errorCode = 0;
  VemRef<IKxlLayer> layer = VemRef<IKxlLayer>::query(element, IID_IKxlLayer);
  if (!layer) {
    kxlobjects::report(kxlobjects::kReportError, "msgBADFCLASS");
    m_errorCode = kBadType;
    return false;
  }
  m_type = layer->getType().getString();
  if (layer->getId().isValid()) m_id = layer->getId().getString();
  if (layer->getName().isValid()) m_name = layer->getName().getString();
  m_uniqueId = m_id.length() > 0 ? m_id : m_name;
  if (!m_type.isEqualTo(CVemUString("featureclass"))) {
    kxlobjects::report(kxlobjects::kReportError, "msgBADFCLASS");
    m_errorCode = kBadType;
    return false;
  }
  kxlobjects::report(kxlobjects::kReportProgress, "msgBEGINCREATINGLAYER", m_uniqueId);

  m_visible = CVemUString(!layer->getVisible().isValid() || layer->getVisible().getBool() ? "true" : "false");
  if (layer->getMinScale().isValid()) m_minScale = layer->getMinScale().getString();
  if (layer->getMaxScale().isValid()) m_maxScale = layer->getMaxScale().getString();
  setScales();
  if (layer->getIgnoreScaleForQuery().isValid()) m_ignoreScaleForQuery = layer->getIgnoreScaleForQuery().getBool() == 1;

  m_dataset.reset(new CKxlDataset(m_workspaces.get(), m_layers));
  VemRef<IKxlDataset> datasetElement(layer->getDataset());
  if (!m_dataset || !m_dataset->read(datasetElement.get())) {
    m_errorCode = m_dataset ? m_dataset->getErrorCode() : CKxlDataset::kNoDataset;
    m_dataset.reset();
    return false;
  }
  const bool fromLayer = m_dataset->isFromLayer() != 0;
  VemRef<CKxlWorkspace> workspace(m_dataset->getKxlWorkspace());
  VemRef<IVemWorkspace> dataWorkspace(workspace ? workspace->getVemWorkspace() : nullptr);

  VemRef<IKxlQuery> queryElement(layer->getQuery());
  if (queryElement) readQuery(queryElement.get());
  if (m_query && !fromLayer && m_query->getJoinTables().length() > 0 && dataWorkspace) {
    CVemUStringArray tables;
    m_query->getJoinTables().parse(u' ', tables);
    for (int i = 0; i < tables.getCount(); ++i) {
      if (tables.get(i).length() == 0) continue;
      VemRef<IVemFieldCollection> fields(dataWorkspace->getTableFields(tables.get(i)));
      if (fields && m_joinFields) m_joinFields->add(fields.get());
    }
  }
  if (fromLayer) takeFromSourceLayer();

  VemRef<IKxlRenderer> rendererElement(layer->getRenderer());
  if (rendererElement) {
    m_renderer.reset(new CKxlRenderer(getMapUnits()));
    if (m_renderer && !m_renderer->read(rendererElement.get())) m_renderer.reset();
    VemRef<IVemObject> coverage(
        dataWorkspace ? static_cast<IVemObject*>(dataWorkspace->queryInterface(IID_KrvWorkspace2)) : nullptr);
    if (coverage) rendererElement->stripFieldPrefix();
  }

  VemRef<IKxlDensify> densify(layer->getDensify());
  if (densify) m_densifyTolerance = densify->getTolerance()->getDouble();

  VemRef<IKxlCoordSys> coordSysElement(layer->getCoordSys());
  if (coordSysElement) {
    VemRef<CKxlCoordSys> coordSys(new CKxlCoordSys);
    VemRef<IVemCoordSys> system(coordSys && coordSys->read(coordSysElement.get()) ? coordSys->getVemCoordSys()
                                                                                  : nullptr);
    VemRef<IVemFeatureClass> featureClass(system ? m_dataset->getVemFeatureClass() : nullptr);
    if (featureClass) featureClass->setCoordSys(system.get());
  }

  VemRef<CVemObjectList> extensions(layer->getExtensions());
  if (extensions && extensions->getCount() > 0) readExtensions(extensions.get());

  kxlobjects::report(kxlobjects::kReportProgress, "msgENDCREATINGLAYER", m_uniqueId);
  return true;
}

void CKxlLayer::readQuery(IKxlObject* element) {
  VemRef<CKxlSpatialQuery> query(new CKxlSpatialQuery(getMapUnits()));
  if (!query) return;
  // The standing query is the administrator's: its where clause is joined as written.
  query->setFromConfiguration(true);
  query->read(element);
  m_query = std::move(query);
}

void CKxlLayer::takeFromSourceLayer() {
  VemRef<CKxlLayer> source(m_dataset->getFromLayerLayer());
  if (!source) return;
  m_ignoreScaleForQuery = source->m_ignoreScaleForQuery;
  if (source->m_query) {
    if (!m_query) {
      m_query.reset(new CKxlSpatialQuery(getMapUnits()));
      if (m_query) m_query->setFromConfiguration(true);
    }
    if (m_query) m_query->merge(source->m_query.get());
  }
  if (!m_ignoreScaleForQuery) {
    bool changed = false;
    if (source->m_minScale.length() > 0) {
      m_minScale = source->m_minScale;
      changed = true;
    }
    if (source->m_maxScale.length() > 0) {
      m_maxScale = source->m_maxScale;
      changed = true;
    }
    if (changed) setScales();
  }
}

void CKxlLayer::readExtensions(CVemObjectList* elements) {
  CVemUString shapeField;
  VemRef<CKxlWorkspace> workspace(m_dataset->getKxlWorkspace());
  VemRef<IVemWorkspace> dataWorkspace(workspace ? workspace->getVemWorkspace() : nullptr);
  VemRef<IVemObject> spatialDatabase(
      dataWorkspace ? static_cast<IVemObject*>(dataWorkspace->queryInterface(IID_KrvWorkspace)) : nullptr);
  if (spatialDatabase) {
    VemRef<IVemFeatureClass> featureClass(m_dataset->getVemFeatureClass());
    if (featureClass) shapeField = featureClass->getShapeFieldName();
  }
  const int count = elements->getCount();
  m_extensions.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> entry(elements->getAt(i));
    VemRef<IKxlExtension> child = VemRef<IKxlExtension>::query(entry.get(), IID_IKxlExtension);
    if (!child) continue;
    VemRef<IKxlStoredQueryExtension> storedQueries =
        VemRef<IKxlStoredQueryExtension>::query(child.get(), IID_IKxlStoredQueryExtension);
    if (storedQueries && shapeField.length() > 0) storedQueries->replaceShapeField(shapeField);
    const bool geocode = child->getType()->getString().isEqualTo(CVemUString(CKxlLayerExtensionGC::typeName()));
    VemRef<CKxlLayerExtension> extension(geocode ? new CKxlLayerExtensionGC : new CKxlLayerExtension);
    if (!extension) continue;
    // An extension that cannot be read does not fail the layer; it writes what it kept.
    extension->read(child.get());
    m_extensions.push_back(std::move(extension));
  }
}

CKxlLayerExtension* CKxlLayer::getExtension(int index) {
  if (index < 0 || index >= getExtensionCount()) return nullptr;
  return m_extensions[static_cast<size_t>(index)].shareRef();
}

IVemDataset* CKxlLayer::getVemDataset() { return m_dataset ? m_dataset->getVemDataset() : nullptr; }

IVemFeatureClass* CKxlLayer::getVemFeatureClass() { return m_dataset ? m_dataset->getVemFeatureClass() : nullptr; }

IVemFeatureClassCollection* CKxlLayer::getVemFeatureClassCollection() {
  return m_dataset ? m_dataset->getVemFeatureClassCollection() : nullptr;
}

IVemCoordSys* CKxlLayer::getVemCoordSys() {
  VemRef<IVemFeatureClass> featureClass(getVemFeatureClass());
  return featureClass ? featureClass->getCoordSys() : nullptr;
}

void CKxlLayer::toString(CVemUString& out) {
  out.append(u"<LAYER", -1);
  kxlobjects::appendAttribute(out, "type", m_type);
  kxlobjects::appendAttribute(out, "visible", m_visible);
  // Name and id are kept escaped, as the parser stores them.
  if (m_name.length() > 0) out.append(u" name=\"", -1).append(m_name).append(u'"');
  if (m_id.length() > 0) out.append(u" id=\"", -1).append(m_id).append(u'"');
  if (m_minScale.length() > 0) kxlobjects::appendAttribute(out, "minscale", m_minScale);
  if (m_maxScale.length() > 0) kxlobjects::appendAttribute(out, "maxscale", m_maxScale);
  out.append(u">\r\n", -1);
  if (m_dataset) {
    m_dataset->toString(out);
    out.append(u"\r\n", -1);
  }
  if (m_renderer) {
    m_renderer->toString(out);
    out.append(u"\r\n", -1);
  }
  for (const VemRef<CKxlLayerExtension>& extension : m_extensions) {
    extension->toString(out);
    out.append(u"\r\n", -1);
  }
  out.append(u"</LAYER>", -1);
}
