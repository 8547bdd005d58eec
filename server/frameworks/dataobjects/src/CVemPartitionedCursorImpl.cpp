// CVemPartitionedCursorImpl: the prefetching walk over the partitions' cursors and the copy
// of each feature.
#include "CVemPartitionedCursorImpl.h"

#include <utility>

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
VemRef<IVemData> unqualifiedCopy(const IVemFeature& feature) {
  const int n = feature.getFieldCount();
  VemRef<CVemFieldCollectionImpl> fields(new CVemFieldCollectionImpl(n));
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(n));
  for (int i = 0; i < n; ++i) {
    VemRef<IVemField> field(feature.getField(i));
    VemRef<IVemField> copy(dataobjects::unqualifiedField(field.get()));
    fields->set(i, copy.get());
    VemRef<CVemVariant> value(feature.getValue(i));
    values->set(i, value.get());
  }
  VemRef<CVemRowImpl> row(new CVemRowImpl(*fields, *values));
  VemRef<IVemFeatureGeometry> geometry(feature.getGeometry());
  return VemRef<IVemData>(new CVemFeatureImpl(row.get(), geometry.get()));
}

}  // namespace

CVemPartitionedCursorImpl::CVemPartitionedCursorImpl(CVemPartitionedFeatureClass& featureClass, IVemQuery* query,
                                                     IVemEnvelope* envelope, IVemCoordSys* coordSys)
    : m_query(VemRef<IVemQuery>::share(query)),
      m_partitions(featureClass.search(envelope, coordSys)),
      m_featureType(featureClass.getFeatureType()) {
  fetchNext();
}

CVemPartitionedCursorImpl::~CVemPartitionedCursorImpl() = default;

void CVemPartitionedCursorImpl::closePartition() {
  m_cursor.reset();
  m_classes.reset();
}

IVemData* CVemPartitionedCursorImpl::next() {
  // The caller takes the prefetched reference; the cursor moves on.
  VemRef<IVemData> record = std::move(m_prefetched);
  if (record) fetchNext();
  return record.detach();
}

void CVemPartitionedCursorImpl::reset() {
  closePartition();
  if (m_partitions) m_partitions->reset();
  fetchNext();
}

void CVemPartitionedCursorImpl::open(IVemObject* featureClass) {
  VemRef<IVemFeatureClass> searchable = VemRef<IVemFeatureClass>::query(featureClass, IID_IVemFeatureClass);
  if (!searchable) return;
  // The previous cursor goes before the next search: a source's connection may serve one
  // open cursor at a time.
  m_cursor.reset();
  m_cursor.reset(searchable->search(m_query.get()));
  if (m_cursor) m_prefetched.reset(m_cursor->next());
}

void CVemPartitionedCursorImpl::fetchNext() {
  m_prefetched.reset();
  if (m_cursor) m_prefetched.reset(m_cursor->next());
  while (!m_prefetched) {
    if (m_classes) {
      VemRef<IVemFeatureClass> entry(m_classes->get(m_classIndex++));
      if (m_classIndex >= m_classes->getCount()) m_classes.reset();
      if (entry) open(entry.get());
      continue;
    }
    if (!m_partitions) break;
    VemRef<IVemDataset> dataset(m_partitions->next());
    if (!dataset) break;
    VemRef<IVemKrvLayer> layer = VemRef<IVemKrvLayer>::query(dataset.get(), IID_IVemKrvLayer);
    if (layer) {
      m_classes.reset(layer->getFeatureClasses(m_featureType));
      m_classIndex = 0;
    } else {
      open(dataset.get());
    }
  }
  VemRef<IVemFeature> feature = VemRef<IVemFeature>::query(m_prefetched.get(), IID_IVemFeature);
  if (feature) m_prefetched = unqualifiedCopy(*feature);
}

void* CVemPartitionedCursorImpl::queryInterface(long id) {
  if (id != IID_IVemCursor && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemCursor*>(this);
}
