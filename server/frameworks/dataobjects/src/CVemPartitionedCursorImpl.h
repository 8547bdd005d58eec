// CVemPartitionedCursorImpl: the cursor of a partitioned search: it searches the feature
// class of every partition the partition cursor gives (every feature class of a
// spatial-database layer) with the same query and hands their records on, features as copies
// with unqualified field names.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemCursor.h"
#include "geomkit/VemFeatureTypes.h"

class CVemPartitionedFeatureClass;
class IVemCoordSys;
class IVemData;
class IVemEnvelope;
class IVemFeatureClassCollection;
class IVemPartitionCursor;
class IVemQuery;

class CVemPartitionedCursorImpl : public IVemCursor {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the query; walks the partitions that meet `envelope` (all without one) and
  // prefetches the first record.
  CVemPartitionedCursorImpl(CVemPartitionedFeatureClass& featureClass, IVemQuery* query, IVemEnvelope* envelope,
                            IVemCoordSys* coordSys);
  CVemPartitionedCursorImpl(const CVemPartitionedCursorImpl&) = delete;
  CVemPartitionedCursorImpl& operator=(const CVemPartitionedCursorImpl&) = delete;

  IVemData* next() override;
  int hasMore() const override { return m_prefetched != nullptr; }
  // Starts the walk again at the first partition; the next record is its first one.
  void reset() override;
  void getCodePage(CVemUString& codePage) const override { codePage.remove(); }
  int isValid() override { return 1; }
  void getError(CVemUString& message) override { message.remove(); }

  // 0 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemPartitionedCursorImpl() override;

 private:
  void fetchNext();
  // Searches `featureClass` and prefetches the first record of the new cursor.
  void open(IVemObject* featureClass);
  // Drops the open partition cursor and feature-class collection.
  void closePartition();

  // Declared in the reverse of the order they are released in: the prefetched record first,
  // then the open partition's cursor and feature classes, the partitions, the query last.
  VemRef<IVemQuery> m_query;
  VemRef<IVemPartitionCursor> m_partitions;
  VemRef<IVemFeatureClassCollection> m_classes;
  int m_classIndex = 0;
  VemRef<IVemCursor> m_cursor;
  VemRef<IVemData> m_prefetched;
  VemFeatureType m_featureType;
};
