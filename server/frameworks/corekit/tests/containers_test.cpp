// Object lists, keys, the chained hash table and the dictionaries.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "corekit/CVemObjectDictionary.h"
#include "corekit/CVemObjectList.h"

namespace {
// A plain counted object to store.
class Item : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  explicit Item(int v) : value(v) {}
  void* queryInterface(long id) override {
    if (id != IID_IVemObject) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  int value;

 protected:
  ~Item() override = default;
};

int valueOf(IVemObject* object) { return static_cast<Item*>(object)->value; }
}  // namespace

TEST(Keys, TextKeysCompareExactlyNumberKeysByValue) {
  CVemKey* layer = new CVemKey(CVemUString("Layer"));
  CVemKey* lower = new CVemKey(CVemUString("layer"));
  CVemKey* same = new CVemKey(CVemUString("Layer"));
  CVemKey* five = new CVemKey(5L);
  CVemKey* nine = new CVemKey(9L);
  EXPECT_EQ(layer->compare(same), 0);
  EXPECT_NE(layer->compare(lower), 0);
  EXPECT_EQ(layer->hash(), same->hash());
  EXPECT_EQ(five->hash(), 5u);
  EXPECT_EQ(five->compare(nine), 1);
  EXPECT_EQ(nine->compare(five), -1);
  for (CVemKey* k : {layer, lower, same, five, nine}) k->release();
}

TEST(HashTable, BucketCountIsAPowerOfTwoOfAtLeastTwo) {
  struct Case {
    unsigned long asked, buckets;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {2048, 2048}, {2049, 4096}};
  for (const Case& c : cases) {
    CVemChainedHashTableImpl* table = new CVemChainedHashTableImpl(c.asked);
    EXPECT_EQ(table->tableSize(), c.buckets) << c.asked;
    table->release();
  }
}

TEST(HashTable, ResizeKeepsEveryObjectWithOneReference) {
  CVemChainedHashTableImpl* table = new CVemChainedHashTableImpl(2048);
  std::vector<CVemObjectDictionaryEntry*> entries;
  for (long k = 0; k < 50; ++k) {
    auto* entry = new CVemObjectDictionaryEntry(k * 37, nullptr);
    ASSERT_EQ(table->insert(entry), 1);
    entries.push_back(entry);
  }
  table->resize(3);
  EXPECT_EQ(table->tableSize(), 4u);
  EXPECT_EQ(table->count(), 50u);
  for (long k = 0; k < 50; ++k) {
    CVemKey* key = new CVemKey(k * 37);
    IVemHashedObject* found = table->search(key);
    EXPECT_EQ(found, entries[k]);
    if (found) found->release();
    key->release();
    EXPECT_EQ(entries[k]->refCount(), 2);  // ours and the table's
  }
  EXPECT_EQ(table->remove(entries[0]), 1);
  EXPECT_EQ(table->remove(entries[0]), 0);
  EXPECT_EQ(table->insert(nullptr), 0);
  EXPECT_EQ(table->search(nullptr), nullptr);
  table->release();
  for (auto* entry : entries) {
    EXPECT_EQ(entry->refCount(), 1);
    entry->release();
  }
}

TEST(Dictionary, FindsTextKeysExactlyAndKeepsTheFirstOfDuplicates) {
  CVemObjectDictionary* dictionary = new CVemObjectDictionary;
  Item* a = new Item(1);
  Item* b = new Item(2);
  EXPECT_EQ(dictionary->isEmpty(), 0);  // answers 1 when it holds entries
  EXPECT_EQ(dictionary->insert(CVemUString("Layer"), a), 1);
  EXPECT_EQ(dictionary->insert(CVemUString("Layer"), b), 0);
  EXPECT_EQ(dictionary->insert(17L, b), 1);
  EXPECT_EQ(dictionary->isEmpty(), 1);
  EXPECT_EQ(a->refCount(), 2);
  EXPECT_EQ(b->refCount(), 2);

  IVemObject* found = dictionary->search(CVemUString("Layer"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(valueOf(found), 1);
  found->release();
  EXPECT_EQ(dictionary->search(CVemUString("layer")), nullptr);
  EXPECT_EQ(dictionary->doesExist(17L), 1);
  EXPECT_EQ(dictionary->doesExist(18L), 0);
  EXPECT_EQ(a->refCount(), 2);

  EXPECT_EQ(dictionary->remove(CVemUString("Layer")), 1);
  EXPECT_EQ(dictionary->remove(CVemUString("Layer")), 0);
  EXPECT_EQ(a->refCount(), 1);
  dictionary->removeAll();
  EXPECT_EQ(b->refCount(), 1);
  EXPECT_EQ(dictionary->isEmpty(), 0);
  dictionary->release();
  a->release();
  b->release();
}

TEST(Dictionary, GuardedVariantServesSeveralThreads) {
  CVemObjectDictionaryMT* dictionary = new CVemObjectDictionaryMT(16);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([dictionary, t] {
      for (long k = 0; k < 200; ++k) {
        Item* item = new Item(static_cast<int>(k));
        dictionary->insert(t * 1000 + k, item);
        item->release();
        EXPECT_EQ(dictionary->doesExist(t * 1000 + k), 1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  IVemObject* found = dictionary->search(3199L);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(valueOf(found), 199);
  found->release();
  dictionary->release();
}

TEST(Dictionary, ReleasingTheDictionaryReleasesEveryStoredObjectOnce) {
  struct Case {
    const char* name;
    CVemObjectDictionary* (*make)();
  } cases[] = {
      {"plain", [] { return new CVemObjectDictionary(4); }},
      {"guarded", [] { return static_cast<CVemObjectDictionary*>(new CVemObjectDictionaryMT(4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemObjectDictionary* dictionary = c.make();
    Item* text = new Item(1);
    Item* number = new Item(2);
    ASSERT_EQ(dictionary->insert(CVemUString("roads"), text), 1);
    ASSERT_EQ(dictionary->insert(7L, number), 1);
    ASSERT_EQ(dictionary->insert(8L, number), 1);
    EXPECT_EQ(number->refCount(), 3);
    // Other holders of the dictionary keep it and its objects alive.
    dictionary->addRef();
    dictionary->release();
    EXPECT_EQ(text->refCount(), 2);
    dictionary->release();
    EXPECT_EQ(text->refCount(), 1);
    EXPECT_EQ(number->refCount(), 1);
    text->release();
    number->release();
  }
}

TEST(ObjectList, WalksInInsertionOrderAndRemovesByPositionIndexOrObject) {
  CVemObjectList* list = new CVemObjectList;
  Item* items[3] = {new Item(1), new Item(2), new Item(3)};
  for (Item* item : items) list->add(item);
  list->add(nullptr);
  EXPECT_EQ(list->getCount(), 3);

  std::vector<int> seen;
  CVemPosition* pos = list->getHeadPosition();
  while (pos) {
    IVemObject* object = list->getNext(pos);
    seen.push_back(valueOf(object));
    object->release();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(pos, nullptr);

  IVemObject* second = list->getAt(1);
  EXPECT_EQ(second, items[1]);
  second->release();
  EXPECT_EQ(list->getAt(3), nullptr);

  Item* stranger = new Item(9);
  EXPECT_FALSE(list->removeObj(stranger));
  EXPECT_EQ(stranger->refCount(), 1);
  for (Item* item : items) EXPECT_EQ(item->refCount(), 2);

  EXPECT_TRUE(list->removeObj(items[1]));
  EXPECT_EQ(items[1]->refCount(), 1);
  EXPECT_FALSE(list->removeAt(5));
  EXPECT_TRUE(list->removeAt(1));
  EXPECT_FALSE(list->removeAt(static_cast<CVemPosition*>(nullptr)));
  EXPECT_EQ(list->getCount(), 1);
  EXPECT_EQ(list->isEmpty(), 0);
  list->release();
  for (Item* item : items) {
    EXPECT_EQ(item->refCount(), 1);
    item->release();
  }
  stranger->release();
}
