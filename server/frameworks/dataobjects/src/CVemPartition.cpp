// CVemPartition: the references of one partition.
#include "CVemPartition.h"

#include <utility>

#include "dataobjects/IVemDataset.h"
#include "geomkit/IVemGeometry.h"

CVemPartition::CVemPartition(IVemDataset& dataset, IVemEnvelope& envelope, CVemPartition* next)
    : m_dataset(VemRef<IVemDataset>::share(&dataset)),
      m_envelope(VemRef<IVemEnvelope>::share(&envelope)),
      m_next(next) {}

CVemPartition::~CVemPartition() = default;

CVemPartition* CVemPartition::detachNext() { return std::exchange(m_next, nullptr); }
