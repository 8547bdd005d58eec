// CVemChainedHashTableImpl: buckets of singly linked chains, newest first.
#include "corekit/CVemChainedHashTableImpl.h"

#include <utility>

#include "corekit/VemRef.h"

struct CVemChainedHashTableImpl::Chain {
  VemRef<IVemHashedObject> object;
  Chain* next;
};

namespace {
unsigned long powerOfTwoAtLeast(unsigned long n, unsigned int& bits) {
  unsigned long size = 2;
  bits = 1;
  while (size < n) {
    size <<= 1;
    ++bits;
  }
  return size;
}
}  // namespace

CVemChainedHashTableImpl::CVemChainedHashTableImpl(unsigned long buckets) { allocateBuckets(buckets); }

CVemChainedHashTableImpl::~CVemChainedHashTableImpl() { destroyBuckets(); }

void CVemChainedHashTableImpl::allocateBuckets(unsigned long buckets) {
  m_bucketCount = powerOfTwoAtLeast(buckets, m_bucketBits);
  m_mask = m_bucketCount - 1;
  m_buckets = new Chain*[m_bucketCount]();
  m_count = 0;
}

void CVemChainedHashTableImpl::destroyBuckets() {
  for (unsigned long i = 0; i < m_bucketCount; ++i) {
    Chain* node = m_buckets[i];
    while (node) {
      Chain* next = node->next;
      delete node;
      node = next;
    }
  }
  delete[] m_buckets;
  m_buckets = nullptr;
}

void* CVemChainedHashTableImpl::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemHashTable) return nullptr;
  addRef();
  return static_cast<IVemHashTable*>(this);
}

int CVemChainedHashTableImpl::insert(IVemHashedObject* object) {
  if (!object) return 0;
  VemRef<IVemKey> key(object->key());
  if (!key) return 0;
  Chain** bucket = bucketFor(key.get());
  for (Chain* node = *bucket; node; node = node->next)
    if (node->object->compare(key.get()) == 0) return 0;
  *bucket = new Chain{VemRef<IVemHashedObject>::share(object), *bucket};
  ++m_count;
  return 1;
}

int CVemChainedHashTableImpl::remove(IVemHashedObject* object) {
  if (!object) return 0;
  VemRef<IVemKey> key(object->key());
  if (!key) return 0;
  for (Chain** link = bucketFor(key.get()); *link; link = &(*link)->next) {
    Chain* node = *link;
    if (node->object->compare(key.get()) != 0) continue;
    *link = node->next;
    delete node;
    --m_count;
    return 1;
  }
  return 0;
}

IVemHashedObject* CVemChainedHashTableImpl::search(IVemKey* key) {
  if (!key) return nullptr;
  for (Chain* node = *bucketFor(key); node; node = node->next)
    if (node->object->compare(key) == 0) return node->object.shareRef();
  return nullptr;
}

void CVemChainedHashTableImpl::resize(unsigned long buckets) {
  VemRef<CVemChainedHashTableImpl> fresh(new CVemChainedHashTableImpl(buckets));
  if (!fresh) return;
  for (unsigned long i = 0; i < m_bucketCount; ++i)
    for (Chain* node = m_buckets[i]; node; node = node->next) fresh->insert(node->object.get());
  // Swap the bucket arrays: the temporary table then releases the old chains.
  std::swap(m_buckets, fresh->m_buckets);
  std::swap(m_bucketCount, fresh->m_bucketCount);
  std::swap(m_mask, fresh->m_mask);
  std::swap(m_bucketBits, fresh->m_bucketBits);
  std::swap(m_count, fresh->m_count);
}
