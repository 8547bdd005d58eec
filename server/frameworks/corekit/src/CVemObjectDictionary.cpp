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
    : m_key(new CVemKey(key)), m_object(object) {
  if (m_object) m_object->addRef();
}

CVemObjectDictionaryEntry::CVemObjectDictionaryEntry(long key, IVemObject* object)
    : m_key(new CVemKey(key)), m_object(object) {
  if (m_object) m_object->addRef();
}

CVemObjectDictionaryEntry::~CVemObjectDictionaryEntry() {
  if (m_key) m_key->release();
  if (m_object) m_object->release();
}

void* CVemObjectDictionaryEntry::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemHashedObject) return nullptr;
  addRef();
  return static_cast<IVemHashedObject*>(this);
}

IVemKey* CVemObjectDictionaryEntry::key() {
  if (m_key) m_key->addRef();
  return m_key;
}

IVemObject* CVemObjectDictionaryEntry::object() {
  if (m_object) m_object->addRef();
  return m_object;
}

CVemObjectDictionary::CVemObjectDictionary(int buckets)
    : m_table(new CVemChainedHashTableImpl(buckets > 0 ? static_cast<unsigned long>(buckets) : 0)),
      m_buckets(m_table ? m_table->tableSize() : 2) {}

CVemObjectDictionary::~CVemObjectDictionary() {
  if (m_table) m_table->release();
}

void CVemObjectDictionary::release() {
  if (--m_refCount == 0) delete this;
}

void* CVemObjectDictionary::queryInterface(long id) { return answer(this, id, IID_CVemObjectDictionary); }

int CVemObjectDictionary::isEmpty() { return m_table && m_table->count() > 0 ? 1 : 0; }

int CVemObjectDictionary::insertEntry(CVemObjectDictionaryEntry* entry) {
  if (!entry) return 0;
  int inserted = m_table ? m_table->insert(entry) : 0;
  entry->release();
  return inserted;
}

int CVemObjectDictionary::insert(long key, IVemObject* object) {
  return insertEntry(new CVemObjectDictionaryEntry(key, object));
}

int CVemObjectDictionary::insert(const CVemUString& key, IVemObject* object) {
  return insertEntry(new CVemObjectDictionaryEntry(key, object));
}

int CVemObjectDictionary::removeKey(CVemKey* key) {
  if (!m_table) {
    key->release();
    return 0;
  }
  IVemHashedObject* found = m_table->search(key);
  key->release();
  if (!found) return 0;
  int removed = m_table->remove(found);
  found->release();
  return removed;
}

int CVemObjectDictionary::remove(long key) { return removeKey(new CVemKey(key)); }

int CVemObjectDictionary::remove(const CVemUString& key) { return removeKey(new CVemKey(key)); }

IVemObject* CVemObjectDictionary::searchKey(CVemKey* key) {
  IVemHashedObject* found = m_table ? m_table->search(key) : nullptr;
  key->release();
  if (!found) return nullptr;
  IVemObject* object = static_cast<CVemObjectDictionaryEntry*>(found)->object();
  found->release();
  return object;
}

IVemObject* CVemObjectDictionary::search(long key) { return searchKey(new CVemKey(key)); }

IVemObject* CVemObjectDictionary::search(const CVemUString& key) { return searchKey(new CVemKey(key)); }

int CVemObjectDictionary::doesExist(long key) {
  IVemObject* object = search(key);
  if (!object) return 0;
  object->release();
  return 1;
}

int CVemObjectDictionary::doesExist(const CVemUString& key) {
  IVemObject* object = search(key);
  if (!object) return 0;
  object->release();
  return 1;
}

void CVemObjectDictionary::removeAll() {
  if (m_table) m_table->release();
  m_table = new CVemChainedHashTableImpl(m_buckets);
}

void CVemObjectDictionaryMT::addRef() {
  VemLock guard(m_mutex);
  CVemObjectDictionary::addRef();
}

void CVemObjectDictionaryMT::release() {
  m_mutex.lock();
  bool last = --m_refCount == 0;
  m_mutex.unlock();
  if (last) delete this;
}

#define VEM_GUARDED(call)   \
  VemLock guard(m_mutex); \
  return CVemObjectDictionary::call

int CVemObjectDictionaryMT::isEmpty() { VEM_GUARDED(isEmpty()); }
int CVemObjectDictionaryMT::insert(long key, IVemObject* object) { VEM_GUARDED(insert(key, object)); }
int CVemObjectDictionaryMT::insert(const CVemUString& key, IVemObject* object) {
  VEM_GUARDED(insert(key, object));
}
int CVemObjectDictionaryMT::remove(long key) { VEM_GUARDED(remove(key)); }
int CVemObjectDictionaryMT::remove(const CVemUString& key) { VEM_GUARDED(remove(key)); }
IVemObject* CVemObjectDictionaryMT::search(long key) { VEM_GUARDED(search(key)); }
IVemObject* CVemObjectDictionaryMT::search(const CVemUString& key) { VEM_GUARDED(search(key)); }
int CVemObjectDictionaryMT::doesExist(long key) { VEM_GUARDED(doesExist(key)); }
int CVemObjectDictionaryMT::doesExist(const CVemUString& key) { VEM_GUARDED(doesExist(key)); }
void CVemObjectDictionaryMT::removeAll() { VEM_GUARDED(removeAll()); }
