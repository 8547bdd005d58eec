// CVemPartition: the references of one partition.
#include "dataobjects/CVemPartition.h"

#include <utility>

#include "dataobjects/IVemDataset.h"
#include "geomkit/IVemGeometry.h"

CVemPartition::CVemPartition(IVemDataset& dataset, IVemEnvelope& envelope, CVemPartition* next)
    : m_dataset(&dataset), m_envelope(&envelope), m_next(next) {
  m_dataset->addRef();
  m_envelope->addRef();
}

CVemPartition::~CVemPartition() {
  m_dataset->release();
  m_envelope->release();
}

CVemPartition* CVemPartition::detachNext() { return std::exchange(m_next, nullptr); }
