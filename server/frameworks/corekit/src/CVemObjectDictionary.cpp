// CVemObjectDictionary and its entries, and the guarded variant.
#include "corekit/CVemObjectDictionary.h"

namespace {
void* answer(IVemObject* self, long id, long own) {
  if (id != IID_IVemObject && id != own) return nullptr;
  self->addRef();
  return self;
}
}  // namespace

CVemObjectDictionaryEntry::CVemObjectDictionaryEntry(const CVemUString& key, IVemObject* object)
    : m_key(new CVemKey(key)), m_object(VemRef<IVemObject>::share(object)) {}

CVemObjectDictionaryEntry::CVemObjectDictionaryEntry(long key, IVemObject* object)
    : m_key(new CVemKey(key)), m_object(VemRef<IVemObject>::share(object)) {}

void* CVemObjectDictionaryEntry::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemHashedObject) return nullptr;
  addRef();
  return static_cast<IVemHashedObject*>(this);
}

CVemObjectDictionary::CVemObjectDictionary(int buckets)
    : m_table(new CVemChainedHashTableImpl(buckets > 0 ? static_cast<unsigned long>(buckets) : 0)),
      m_buckets(m_table ? m_table->tableSize() : 2) {}

void* CVemObjectDictionary::queryInterface(long id) { return answer(this, id, IID_CVemObjectDictionary); }

int CVemObjectDictionary::isEmpty() { return m_table && m_table->count() > 0 ? 1 : 0; }

int CVemObjectDictionary::insertEntry(VemRef<CVemObjectDictionaryEntry> entry) {
  if (!entry || !m_table) return 0;
  return m_table->insert(entry.get());
}

int CVemObjectDictionary::insert(long key, IVemObject* object) {
  return insertEntry(VemRef<CVemObjectDictionaryEntry>(new CVemObjectDictionaryEntry(key, object)));
}

int CVemObjectDictionary::insert(const CVemUString& key, IVemObject* object) {
  return insertEntry(VemRef<CVemObjectDictionaryEntry>(new CVemObjectDictionaryEntry(key, object)));
}

int CVemObjectDictionary::removeKey(VemRef<CVemKey> key) {
  if (!m_table) return 0;
  VemRef<IVemHashedObject> found(m_table->search(key.get()));
  return found ? m_table->remove(found.get()) : 0;
}

int CVemObjectDictionary::remove(long key) { return removeKey(VemRef<CVemKey>(new CVemKey(key))); }

int CVemObjectDictionary::remove(const CVemUString& key) { return removeKey(VemRef<CVemKey>(new CVemKey(key))); }

IVemObject* CVemObjectDictionary::searchKey(VemRef<CVemKey> key) {
  if (!m_table) return nullptr;
  VemRef<IVemHashedObject> found(m_table->search(key.get()));
  // Only entries of this dictionary are in its table.
  return found ? static_cast<CVemObjectDictionaryEntry*>(found.get())->object() : nullptr;
}

IVemObject* CVemObjectDictionary::search(long key) { return searchKey(VemRef<CVemKey>(new CVemKey(key))); }

IVemObject* CVemObjectDictionary::search(const CVemUString& key) {
  return searchKey(VemRef<CVemKey>(new CVemKey(key)));
}

int CVemObjectDictionary::doesExist(long key) { return VemRef<IVemObject>(search(key)) ? 1 : 0; }

int CVemObjectDictionary::doesExist(const CVemUString& key) { return VemRef<IVemObject>(search(key)) ? 1 : 0; }

void CVemObjectDictionary::removeAll() { m_table.reset(new CVemChainedHashTableImpl(m_buckets)); }

#define VEM_GUARDED(call) \
  VemLock guard(m_mutex); \
  return CVemObjectDictionary::call

int CVemObjectDictionaryMT::isEmpty() { VEM_GUARDED(isEmpty()); }
int CVemObjectDictionaryMT::insert(long key, IVemObject* object) { VEM_GUARDED(insert(key, object)); }
int CVemObjectDictionaryMT::insert(const CVemUString& key, IVemObject* object) { VEM_GUARDED(insert(key, object)); }
int CVemObjectDictionaryMT::remove(long key) { VEM_GUARDED(remove(key)); }
int CVemObjectDictionaryMT::remove(const CVemUString& key) { VEM_GUARDED(remove(key)); }
IVemObject* CVemObjectDictionaryMT::search(long key) { VEM_GUARDED(search(key)); }
IVemObject* CVemObjectDictionaryMT::search(const CVemUString& key) { VEM_GUARDED(search(key)); }
int CVemObjectDictionaryMT::doesExist(long key) { VEM_GUARDED(doesExist(key)); }
int CVemObjectDictionaryMT::doesExist(const CVemUString& key) { VEM_GUARDED(doesExist(key)); }
void CVemObjectDictionaryMT::removeAll() { VEM_GUARDED(removeAll()); }
