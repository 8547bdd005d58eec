// CVemPartitionedFeatureClass: the partition list, the answers of the first partition and
// the two searches.
#include "dataobjects/CVemPartitionedFeatureClass.h"

#include "CVemPartition.h"
#include "CVemPartitionCursorImpl.h"
#include "CVemPartitionedCursorImpl.h"
#include "UnqualifiedField.h"
#include "coordsys/IVemCoordSys.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/IVemQuery.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "geomkit/CVemEnvelopeImpl.h"

namespace {

// The first feature class of a feature dataset (of `type`) or the dataset as a feature class.
VemRef<IVemFeatureClass> featureClassOf(IVemDataset* dataset, VemFeatureType type) {
  VemRef<IVemFeatureDataset> features = VemRef<IVemFeatureDataset>::query(dataset, IID_IVemFeatureDataset);
  if (!features) return VemRef<IVemFeatureClass>::query(dataset, IID_IVemFeatureClass);
  VemRef<IVemFeatureClassCollection> classes(features->getFeatureClasses(type));
  return VemRef<IVemFeatureClass>(classes ? classes->get(0) : nullptr);
}

}  // namespace

CVemPartitionedFeatureClass::CVemPartitionedFeatureClass(const CVemUString& name, VemFeatureType featureType)
    : m_featureType(featureType), m_name(name), m_extent(new CVemEnvelopeImpl) {}

CVemPartitionedFeatureClass::~CVemPartitionedFeatureClass() {
  // One partition at a time, so a long list does not recurse.
  while (m_partitions) {
    CVemPartition* rest = m_partitions->detachNext();
    delete m_partitions;
    m_partitions = rest;
  }
}

void CVemPartitionedFeatureClass::addPartition(IVemDataset& dataset, IVemEnvelope& envelope) {
  VemRef<IVemObject> copied(envelope.clone());
  VemRef<IVemEnvelope> copy = VemRef<IVemEnvelope>::query(copied.get(), IID_IVemEnvelope);
  if (!copy) return;
  m_partitions = new CVemPartition(dataset, *copy, m_partitions);
  m_extent->add(envelope);
}

IVemCursor* CVemPartitionedFeatureClass::search(IVemQuery* query) const {
  VemRef<CVemEnvelopeImpl> searchEnvelope;
  VemRef<IVemCoordSys> system;
  VemRef<IVemSpatialQuery> spatial = VemRef<IVemSpatialQuery>::query(query, IID_IVemSpatialQuery);
  if (spatial) {
    VemRef<IVemSpatialFilterEnum> filters(spatial->getSpatialFilters());
    while (filters) {
      VemRef<IVemSpatialFilter> filter(filters->next());
      if (!filter) break;
      VemRef<IVemGeometry> geometry(filter->getGeometry());
      VemRef<IVemEnvelope> envelope(geometry ? geometry->getEnvelope() : nullptr);
      if (!envelope) continue;
      if (!searchEnvelope) {
        searchEnvelope = VemRef<CVemEnvelopeImpl>(new CVemEnvelopeImpl);
        system = VemRef<IVemCoordSys>(spatial->getCoordSys());
      }
      searchEnvelope->add(*envelope);
    }
  }
  CVemPartitionedFeatureClass* self = const_cast<CVemPartitionedFeatureClass*>(this);
  return new CVemPartitionedCursorImpl(*self, query, searchEnvelope.get(), system.get());
}

IVemPartitionCursor* CVemPartitionedFeatureClass::search(IVemEnvelope* envelope, IVemCoordSys* coordSys) const {
  CVemPartitionedFeatureClass* self = const_cast<CVemPartitionedFeatureClass*>(this);
  return new CVemPartitionCursorImpl(*self, m_partitions, envelope, coordSys);
}

IVemTable* CVemPartitionedFeatureClass::firstTable() const {
  if (!m_partitions) return nullptr;
  IVemDataset* dataset = m_partitions->dataset();
  VemRef<IVemFeatureDataset> features = VemRef<IVemFeatureDataset>::query(dataset, IID_IVemFeatureDataset);
  if (!features) return static_cast<IVemTable*>(dataset->queryInterface(IID_IVemTable));
  VemRef<IVemFeatureClassCollection> classes(features->getFeatureClasses(m_featureType));
  VemRef<IVemFeatureClass> first(classes ? classes->get(0) : nullptr);
  return first ? static_cast<IVemTable*>(first->queryInterface(IID_IVemTable)) : nullptr;
}

int CVemPartitionedFeatureClass::getFieldCount() const {
  VemRef<IVemTable> table(firstTable());
  return table ? table->getFieldCount() : 0;
}

IVemField* CVemPartitionedFeatureClass::getField(int index) const {
  VemRef<IVemTable> table(firstTable());
  VemRef<IVemField> field(table ? table->getField(index) : nullptr);
  return dataobjects::unqualifiedField(field.get());
}

IVemField* CVemPartitionedFeatureClass::getField(const CVemUString& name) const {
  VemRef<IVemTable> table(firstTable());
  VemRef<IVemField> field(table ? table->getField(name) : nullptr);
  return dataobjects::unqualifiedField(field.get());
}

IVemFieldCollection* CVemPartitionedFeatureClass::getFields() const {
  VemRef<IVemTable> table(firstTable());
  VemRef<IVemFieldCollection> fields(table ? table->getFields() : nullptr);
  if (!fields) return nullptr;
  const int n = fields->getCount();
  CVemFieldCollectionImpl* copies = new CVemFieldCollectionImpl(n);
  for (int i = 0; i < n; ++i) {
    VemRef<IVemField> field(fields->get(i));
    VemRef<IVemField> copy(dataobjects::unqualifiedField(field.get()));
    copies->set(i, copy.get());
  }
  return copies;
}

IVemEnvelope* CVemPartitionedFeatureClass::getExtent() const { return m_extent.shareRef(); }

IVemCoordSys* CVemPartitionedFeatureClass::getCoordSys() {
  if (!m_coordSys && m_partitions) {
    VemRef<IVemFeatureClass> first = featureClassOf(m_partitions->dataset(), m_featureType);
    if (first) m_coordSys.reset(first->getCoordSys());
  }
  return m_coordSys.shareRef();
}

// Null is ignored.
void CVemPartitionedFeatureClass::setCoordSys(IVemCoordSys* coordSys) {
  if (coordSys) m_coordSys.assignShared(coordSys);
}

const CVemUString& CVemPartitionedFeatureClass::getShapeFieldName() const {
  VemRef<IVemTable> table(firstTable());
  VemRef<IVemFeatureClass> features = VemRef<IVemFeatureClass>::query(table.get(), IID_IVemFeatureClass);
  m_shapeFieldName = features ? features->getShapeFieldName() : CVemUString();
  return m_shapeFieldName;
}

void* CVemPartitionedFeatureClass::queryInterface(long id) {
  switch (id) {
    case IID_IVemDataset:
    case IID_IVemFeatureClass:
    case IID_IVemObject:
    case IID_IVemTable:
    case IID_IVemPartitionedFeatureClass:
      addRef();
      return static_cast<IVemPartitionedFeatureClass*>(this);
    default:
      return nullptr;
  }
}
