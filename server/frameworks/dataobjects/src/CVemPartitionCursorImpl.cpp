// CVemPartitionCursorImpl: the search envelope in the feature class's system and the walk.
#include "CVemPartitionCursorImpl.h"

#include "CVemPartition.h"
#include "coordsys/CVemCoordSys.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemPartitionedFeatureClass.h"
#include "dataobjects/IVemDataset.h"
#include "geomkit/CVemEnvelopeImpl.h"

namespace {

bool isNullSystem(const IVemCoordSys* system) {
  const CVemCoordSys* own = dynamic_cast<const CVemCoordSys*>(system);
  return own && own->isNull();
}

VemRef<IVemEnvelope> envelopeCopy(const IVemEnvelope& envelope) {
  VemRef<CVemEnvelopeImpl> copy(new CVemEnvelopeImpl);
  copy->add(envelope);
  return copy;
}

// The envelope of `envelope`'s outline, densified and carried from `from` to `to`; null when
// the projection gives nothing.
VemRef<IVemEnvelope> projectedEnvelope(const IVemEnvelope& envelope, IVemCoordSys& from, IVemCoordSys& to) {
  VemRef<IVemPolygon> outline(envelope.toPolygon());
  if (!outline) return nullptr;
  outline->densify(0.1 * envelope.getWidth());
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(from, to));
  VemRef<IVemGeometry> projected(FilterGeometryApplicator(outline.get(), *applicator));
  VemRef<IVemEnvelope> bounds(projected ? projected->getEnvelope() : nullptr);
  return bounds ? envelopeCopy(*bounds) : VemRef<IVemEnvelope>();
}

}  // namespace

CVemPartitionCursorImpl::CVemPartitionCursorImpl(CVemPartitionedFeatureClass& featureClass, CVemPartition* partitions,
                                                 IVemEnvelope* envelope, IVemCoordSys* coordSys)
    : m_featureClass(VemRef<CVemPartitionedFeatureClass>::share(&featureClass)), m_partitions(partitions) {
  if (envelope) {
    VemRef<IVemCoordSys> own(m_featureClass->getCoordSys());
    if (!coordSys || !own || isNullSystem(coordSys) || isNullSystem(own.get()) || coordSys->isEqual(own.get()))
      m_searchEnvelope = envelopeCopy(*envelope);
    else
      m_searchEnvelope = projectedEnvelope(*envelope, *coordSys, *own);
  }
  m_current = firstMeeting(m_partitions);
}

CVemPartitionCursorImpl::~CVemPartitionCursorImpl() = default;

CVemPartition* CVemPartitionCursorImpl::firstMeeting(CVemPartition* from) const {
  if (m_searchEnvelope)
    while (from && !m_searchEnvelope->intersects(*from->envelope())) from = from->next();
  return from;
}

IVemDataset* CVemPartitionCursorImpl::next() {
  if (!m_current) return nullptr;
  VemRef<IVemDataset> dataset = VemRef<IVemDataset>::share(m_current->dataset());
  m_current = firstMeeting(m_current->next());
  return dataset.detach();
}

void CVemPartitionCursorImpl::reset() { m_current = firstMeeting(m_partitions); }

void* CVemPartitionCursorImpl::queryInterface(long id) {
  if (id != IID_IVemPartitionCursor && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemPartitionCursor*>(this);
}
