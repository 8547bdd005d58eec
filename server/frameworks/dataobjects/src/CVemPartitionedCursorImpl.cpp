// CVemPartitionedCursorImpl: the prefetching walk over the partitions' cursors and the copy
// of each feature.
#include "dataobjects/CVemPartitionedCursorImpl.h"

#include "UnqualifiedField.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemPartitionedFeatureClass.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemQuery.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/IVemGeometry.h"

namespace {

// A feature that holds the only references to its parts: the same values and geometry under
// unqualified copies of the fields.
IVemData* unqualifiedCopy(const IVemFeature& feature) {
  const int n = feature.getFieldCount();
  VemRef<CVemFieldCollectionImpl> fields(new CVemFieldCollectionImpl(n));
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(n));
  for (int i = 0; i < n; ++i) {
    VemRef<IVemField> field(feature.getField(i));
    VemRef<IVemField> copy(unqualifiedField(field.get()));
    fields->set(i, copy.get());
    VemRef<CVemVariant> value(feature.getValue(i));
    values->set(i, value.get());
  }
  VemRef<CVemRowImpl> row(new CVemRowImpl(*fields, *values));
  VemRef<IVemFeatureGeometry> geometry(feature.getGeometry());
  return new CVemFeatureImpl(row.get(), geometry.get());
}

}  // namespace

CVemPartitionedCursorImpl::CVemPartitionedCursorImpl(CVemPartitionedFeatureClass& featureClass, IVemQuery* query,
                                                     IVemEnvelope* envelope, IVemCoordSys* coordSys)
    : m_partitions(featureClass.search(envelope, coordSys)),
      m_query(query),
      m_featureType(featureClass.getFeatureType()) {
  if (m_query) m_query->addRef();
  fetchNext();
}

CVemPartitionedCursorImpl::~CVemPartitionedCursorImpl() {
  if (m_prefetched) m_prefetched->release();
  closePartition();
  if (m_partitions) m_partitions->release();
  if (m_query) m_query->release();
}

void CVemPartitionedCursorImpl::closePartition() {
  if (m_cursor) m_cursor->release();
  m_cursor = nullptr;
  if (m_classes) m_classes->release();
  m_classes = nullptr;
}

IVemData* CVemPartitionedCursorImpl::next() {
  IVemData* record = m_prefetched;
  if (!record) return nullptr;
  // The caller takes the prefetched reference; the cursor moves on.
  m_prefetched = nullptr;
  fetchNext();
  return record;
}

void CVemPartitionedCursorImpl::reset() {
  closePartition();
  if (m_partitions) m_partitions->reset();
  fetchNext();
}

void CVemPartitionedCursorImpl::open(IVemObject* featureClass) {
  VemRef<IVemFeatureClass> searchable = VemRef<IVemFeatureClass>::query(featureClass, IID_IVemFeatureClass);
  if (!searchable) return;
  if (m_cursor) m_cursor->release();
  m_cursor = searchable->search(m_query);
  if (m_cursor) m_prefetched = m_cursor->next();
}

void CVemPartitionedCursorImpl::fetchNext() {
  if (m_prefetched) m_prefetched->release();
  m_prefetched = nullptr;
  if (m_cursor) m_prefetched = m_cursor->next();
  while (!m_prefetched) {
    if (m_classes) {
      VemRef<IVemFeatureClass> entry(m_classes->get(m_classIndex++));
      if (m_classIndex >= m_classes->getCount()) {
        m_classes->release();
        m_classes = nullptr;
      }
      if (entry) open(entry.get());
      continue;
    }
    if (!m_partitions) break;
    VemRef<IVemDataset> dataset(m_partitions->next());
    if (!dataset) break;
    VemRef<IVemKrvLayer> layer = VemRef<IVemKrvLayer>::query(dataset.get(), IID_IVemKrvLayer);
    if (layer) {
      m_classes = layer->getFeatureClasses(m_featureType);
      m_classIndex = 0;
    } else {
      open(dataset.get());
    }
  }
  VemRef<IVemFeature> feature = VemRef<IVemFeature>::query(m_prefetched, IID_IVemFeature);
  if (feature) {
    IVemData* copy = unqualifiedCopy(*feature);
    m_prefetched->release();
    m_prefetched = copy;
  }
}

void* CVemPartitionedCursorImpl::queryInterface(long id) {
  if (id != IID_IVemCursor && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemCursor*>(this);
}
