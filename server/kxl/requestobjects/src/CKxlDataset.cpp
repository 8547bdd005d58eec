// CKxlDataset: finding, connecting and checking the dataset of a layer, and handing out its
// data objects.
#include "requestobjects/CKxlDataset.h"

#include "KxlReport.h"
#include "dataobjects/CVemPartitionedFeatureClass.h"
#include "requestobjects/CKxlLayer.h"
#include "requestparser/CKxlDatasetElement.h"

namespace {

VemFeatureType featureTypeOf(const CVemUString& text) {
  if (text.isEqualTo(CVemUString("polygon"))) return VemFeatureTypePolygon;
  if (text.isEqualTo(CVemUString("line"))) return VemFeatureTypeLine;
  if (text.isEqualTo(CVemUString("point"))) return VemFeatureTypePoint;
  return VemFeatureTypeNone;
}

}  // namespace

CKxlDataset::CKxlDataset(CKxlWorkspaces* workspaces, const GenPtrArray* layers)
    : m_workspaces(VemRef<CKxlWorkspaces>::share(workspaces)), m_layers(layers) {}

CKxlDataset::~CKxlDataset() = default;

CKxlLayer* CKxlDataset::getFromLayerLayer() { return m_sourceLayer.shareRef(); }

bool CKxlDataset::read(IKxlObject* element) {
  m_errorCode = kNoError;
  VemRef<IKxlDataset> dataset = VemRef<IKxlDataset>::query(element, IID_IKxlDataset);
  if (!dataset) {
    m_errorCode = kNoDataset;
    kxlobjects::report(kxlobjects::kReportError, "msgCNTCRTDTST", m_name);
    return false;
  }
  if (dataset->getFromLayer().isValid() && m_layers) return readFromLayer(dataset->getFromLayer().getString());

  dataset->appendKxl(m_keptText, nullptr);
  m_name = dataset->getName().getString();
  m_typeText = dataset->getType().getString();
  m_featureType = featureTypeOf(m_typeText);

  const CVemUString workspaceName(dataset->getWorkspace().getString());
  m_workspace.reset(m_workspaces ? m_workspaces->getWorkspace(workspaceName) : nullptr);
  if (!m_workspace) {
    kxlobjects::report(kxlobjects::kReportError, "msgWSNOTFND", workspaceName, m_name);
    m_errorCode = kWorkspaceNotFound;
    return false;
  }
  if (!m_workspace->connect()) {
    m_errorCode = kConnectFailed;
    return false;
  }
  VemRef<CVemObjectList> partitions(dataset->getPartitions());
  if (partitions && partitions->getCount() > 0) return readPartitions(partitions.get());

  VemRef<IVemDataset> probe(m_workspace->getVemDataset(m_name));
  VemRef<IVemFeatureClass> featureClass(probe ? getVemFeatureClass() : nullptr);
  if (!featureClass || featureClass->getFeatureType() != m_featureType) {
    kxlobjects::report(kxlobjects::kReportError, "msgCNTCRTDTST", m_name);
    m_errorCode = kNoDataset;
    return false;
  }
  return true;
}

bool CKxlDataset::readFromLayer(const CVemUString& fromLayer) {
  // The layers keep their names and ids XML-escaped as the parser stores them; the
  // fromlayer text is plain, so it is compared in the same escaped form.
  CVemUString wanted(fromLayer);
  wanted.Escape();
  for (int i = 0; i < m_layers->getCount(); ++i) {
    CKxlLayer* layer = m_layers->getAt(i);
    if (!layer || !layer->getUniqueID().isEqualTo(wanted)) continue;
    // A layer whose own read failed has no dataset to share: it is as good as no layer.
    VemRef<CKxlDataset> source(layer->getDataset());
    if (!source) break;
    m_sourceLayer.assignShared(layer);
    m_name = source->m_name;
    m_typeText = source->m_typeText;
    m_featureType = source->m_featureType;
    m_workspaces = source->m_workspaces;
    m_workspace = source->m_workspace;
    m_featureClass = source->m_featureClass;
    m_keptText = source->m_keptText;
    return true;
  }
  kxlobjects::report(kxlobjects::kReportError, "msgNOFRMLYER", fromLayer);
  m_errorCode = kNoFromLayer;
  return false;
}

bool CKxlDataset::readPartitions(CVemObjectList* partitions) {
  VemRef<CVemPartitionedFeatureClass> partitioned(new CVemPartitionedFeatureClass(m_name, m_featureType));
  if (!partitioned) {
    m_errorCode = kNoDataset;
    kxlobjects::report(kxlobjects::kReportError, "msgCNTCRTDTST", m_name);
    return false;
  }
  VemRef<IVemWorkspace> workspace(m_workspace->getVemWorkspace());
  const int count = partitions->getCount();
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> entry(partitions->getAt(i));
    VemRef<IKxlPartition> partition = VemRef<IKxlPartition>::query(entry.get(), IID_IKxlPartition);
    const CVemUString partName(partition ? partition->getName().getString() : CVemUString());
    VemRef<IVemDataset> part(partition && workspace ? workspace->getDataset(partName) : nullptr);
    VemRef<IKxlEnvelope> envelopeElement(part ? partition->getEnvelope() : nullptr);
    VemRef<IVemEnvelope> envelope(envelopeElement ? envelopeElement->getEnvelope() : nullptr);
    if (!part || !envelope) {
      m_errorCode = kNoDataset;
      kxlobjects::report(kxlobjects::kReportError, "msgNOPRTDTST", partName);
      return false;
    }
    partitioned->addPartition(*part, *envelope);
  }
  m_featureClass.reset(partitioned.detach());
  return true;
}

IVemDataset* CKxlDataset::getVemDataset() {
  if (m_featureClass) return static_cast<IVemDataset*>(m_featureClass->queryInterface(IID_IVemDataset));
  return m_workspace ? m_workspace->getVemDataset(m_name) : nullptr;
}

IVemFeatureClass* CKxlDataset::getVemFeatureClass() {
  VemRef<IVemDataset> dataset(getVemDataset());
  if (!dataset) return nullptr;
  VemRef<IVemFeatureDataset> features = VemRef<IVemFeatureDataset>::query(dataset.get(), IID_IVemFeatureDataset);
  if (features) {
    VemRef<IVemFeatureClassCollection> classes(features->getFeatureClasses(m_featureType));
    return classes ? classes->get(0) : nullptr;
  }
  return static_cast<IVemFeatureClass*>(dataset->queryInterface(IID_IVemFeatureClass));
}

IVemFeatureClassCollection* CKxlDataset::getVemFeatureClassCollection() {
  VemRef<IVemDataset> dataset(getVemDataset());
  VemRef<IVemFeatureDataset> features = VemRef<IVemFeatureDataset>::query(dataset.get(), IID_IVemFeatureDataset);
  return features ? features->getFeatureClasses(m_featureType) : nullptr;
}

bool CKxlDataset::getInfo(CVemUString& out, IVemCoordSys* coordSys, CVemObjectList* joinFields,
                          icu::NumberFormat* format, bool withEnvelope, bool withFields, const CVemUString* subfields) {
  if (m_featureClass) {
    CKxlWorkspace::getFeatureClassInfo(out, m_featureClass.get(), m_featureClass->getFeatureType(), joinFields, format,
                                       coordSys, withEnvelope, withFields, subfields);
    return true;
  }
  return m_workspace && m_workspace->getDatasetInfo(m_name, out, m_featureType, joinFields, format, coordSys,
                                                    withEnvelope, withFields, subfields);
}

void CKxlDataset::toString(CVemUString& out) { out.append(m_keptText); }
