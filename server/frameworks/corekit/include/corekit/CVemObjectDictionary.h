// A map from text or number keys to objects, over the chained hash table,
// and the same under a mutex.
#pragma once
#include "corekit/CVemChainedHashTableImpl.h"
#include "corekit/CVemKey.h"
#include "corekit/VemRef.h"
#include "corekit/VemThreads.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT CVemObjectDictionaryEntry : public IVemHashedObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemObjectDictionaryEntry(const CVemUString& key, IVemObject* object);
  CVemObjectDictionaryEntry(long key, IVemObject* object);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  int compare(IVemKey* key) override { return m_key->compare(key); }
  IVemKey* key() override { return m_key.shareRef(); }
  // The stored object, with a reference.
  IVemObject* object() { return m_object.shareRef(); }

 protected:
  ~CVemObjectDictionaryEntry() override = default;

 private:
  VemRef<CVemKey> m_key;
  VemRef<IVemObject> m_object;
};

// One thread at a time: CVemObjectDictionaryMT is the variant that threads share.
class COREKIT_EXPORT CVemObjectDictionary : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  explicit CVemObjectDictionary(int buckets = 2048);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // 1 when the dictionary holds at least one entry, 0 when it holds none.
  virtual int isEmpty();
  // 1 when inserted; 0 when the key is present already (the earlier object stays).
  virtual int insert(long key, IVemObject* object);
  virtual int insert(const CVemUString& key, IVemObject* object);
  virtual int remove(long key);
  virtual int remove(const CVemUString& key);
  // The object under `key` with a reference, or null. Text keys compare exactly.
  virtual IVemObject* search(long key);
  virtual IVemObject* search(const CVemUString& key);
  virtual int doesExist(long key);
  virtual int doesExist(const CVemUString& key);
  virtual void removeAll();

 protected:
  ~CVemObjectDictionary() override = default;
  COREKIT_NO_EXPORT int insertEntry(VemRef<CVemObjectDictionaryEntry> entry);
  COREKIT_NO_EXPORT int removeKey(VemRef<CVemKey> key);
  COREKIT_NO_EXPORT IVemObject* searchKey(VemRef<CVemKey> key);

  VemRef<CVemChainedHashTableImpl> m_table;
  unsigned long m_buckets;
};

// The dictionary that several threads use at once: every operation holds the mutex, so the
// table is changed and searched by one thread at a time. The reference count is atomic.
class COREKIT_EXPORT CVemObjectDictionaryMT : public CVemObjectDictionary {
 public:
  VEM_CLASS_ALLOCATOR
  explicit CVemObjectDictionaryMT(int buckets = 2048) : CVemObjectDictionary(buckets) {}

  int isEmpty() override;
  int insert(long key, IVemObject* object) override;
  int insert(const CVemUString& key, IVemObject* object) override;
  int remove(long key) override;
  int remove(const CVemUString& key) override;
  IVemObject* search(long key) override;
  IVemObject* search(const CVemUString& key) override;
  int doesExist(long key) override;
  int doesExist(const CVemUString& key) override;
  void removeAll() override;

 protected:
  ~CVemObjectDictionaryMT() override = default;

 private:
  VemMutex m_mutex;
};
