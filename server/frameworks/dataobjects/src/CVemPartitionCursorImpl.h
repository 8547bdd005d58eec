// CVemPartitionCursorImpl: the walk over the partitions of a partitioned feature class whose
// envelope meets a search envelope (every partition without one).
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemPartitionedFeatureClass.h"

class CVemPartition;
class CVemPartitionedFeatureClass;

class CVemPartitionCursorImpl : public IVemPartitionCursor {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the feature class, whose list `partitions` is. The search envelope is `envelope`
  // carried from `coordSys` into the feature class's system (as it is when either system is
  // missing or the null system, or both are equal); when that projection fails, every
  // partition is walked.
  CVemPartitionCursorImpl(CVemPartitionedFeatureClass& featureClass, CVemPartition* partitions, IVemEnvelope* envelope,
                          IVemCoordSys* coordSys);
  CVemPartitionCursorImpl(const CVemPartitionCursorImpl&) = delete;
  CVemPartitionCursorImpl& operator=(const CVemPartitionCursorImpl&) = delete;

  // The next partition's dataset, with a reference; null at the end.
  IVemDataset* next() override;
  int hasMore() override { return m_current != nullptr; }
  // Back to the first partition that meets the search envelope.
  void reset() override;

  // 52 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemPartitionCursorImpl() override;

 private:
  // The first partition from `from` on whose envelope meets the search envelope.
  CVemPartition* firstMeeting(CVemPartition* from) const;

  VemRef<IVemEnvelope> m_searchEnvelope;
  VemRef<CVemPartitionedFeatureClass> m_featureClass;
  CVemPartition* m_partitions;
  CVemPartition* m_current = nullptr;
};
