// A chained hash table of hashed objects with a power-of-two bucket count.
#pragma once
#include "corekit/IVemHashTable.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT CVemChainedHashTableImpl : public IVemHashTable {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  // The bucket count becomes the smallest power of two >= buckets, and at least 2.
  explicit CVemChainedHashTableImpl(unsigned long buckets);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  int insert(IVemHashedObject* object) override;
  int remove(IVemHashedObject* object) override;
  IVemHashedObject* search(IVemKey* key) override;
  unsigned long tableSize() override { return m_bucketCount; }
  unsigned long count() override { return m_count; }
  void resize(unsigned long buckets) override;

 protected:
  ~CVemChainedHashTableImpl() override;

 private:
  struct Chain;
  COREKIT_NO_EXPORT void allocateBuckets(unsigned long buckets);
  COREKIT_NO_EXPORT void destroyBuckets();
  Chain** bucketFor(IVemKey* key) { return &m_buckets[key->hash() & m_mask]; }

  unsigned long m_count = 0;
  unsigned long m_bucketCount = 0;
  unsigned long m_mask = 0;
  unsigned int m_bucketBits = 0;
  Chain** m_buckets = nullptr;
};
