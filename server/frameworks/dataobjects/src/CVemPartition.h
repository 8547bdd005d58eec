// CVemPartition: one partition of a partitioned feature class: a dataset and the envelope it
// covers, linked to the partition added before it.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"

class IVemDataset;
class IVemEnvelope;

class CVemPartition {
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps both with a reference.
  CVemPartition(IVemDataset& dataset, IVemEnvelope& envelope, CVemPartition* next);
  CVemPartition(const CVemPartition&) = delete;
  CVemPartition& operator=(const CVemPartition&) = delete;
  // Releases both; the rest of the list stays with its owner.
  ~CVemPartition();

  IVemDataset* dataset() const { return m_dataset.get(); }
  IVemEnvelope* envelope() const { return m_envelope.get(); }
  CVemPartition* next() const { return m_next; }
  // Unlinks and returns the rest of the list.
  CVemPartition* detachNext();

 private:
  VemRef<IVemDataset> m_dataset;
  VemRef<IVemEnvelope> m_envelope;
  CVemPartition* m_next;
};
