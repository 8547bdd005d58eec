// Value collections, the object-collection mixin with its growth and reference rules,
// the counted object collections, and the generic list with its cursor.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemObjectCollectionImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/GenList.h"

TEST(VariantCollectionTest, SlotsHoldTheirOwnReferences) {
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(3));
  EXPECT_EQ(3, values->getCount());
  EXPECT_EQ(nullptr, values->get(0));  // never set

  CVemVariant* v = new CVemVariant(5L);
  EXPECT_EQ(1, values->set(1, v));
  EXPECT_EQ(2, v->refCount());
  EXPECT_EQ(1, values->set(1, v));  // the value already in the slot
  EXPECT_EQ(2, v->refCount());

  struct Case {
    const char* name;
    long index;
  } outside[] = {{"negative", -1}, {"equal to the count", 3}, {"far out", 1000}};
  for (const Case& c : outside) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(0, values->set(c.index, v));
    EXPECT_EQ(nullptr, values->get(c.index));
    EXPECT_EQ(2, v->refCount());
  }

  CVemVariant* got = values->get(1);
  EXPECT_EQ(v, got);
  EXPECT_EQ(3, v->refCount());
  got->release();

  EXPECT_EQ(1, values->set(1, nullptr));  // an empty slot again
  EXPECT_EQ(1, v->refCount());
  EXPECT_EQ(nullptr, values->get(1));
  v->release();
}

TEST(VariantCollectionTest, NegativeCountGivesNoSlots) {
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(-4));
  EXPECT_EQ(0, values->getCount());
  EXPECT_EQ(0, values->set(0, nullptr));
  EXPECT_EQ(0, VemRef<CVemVariantCollection>(new CVemVariantCollection())->getCount());
}

TEST(VariantCollectionTest, CopiesShareTheValues) {
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(2));
  VemRef<CVemVariant> v(new CVemVariant(CVemUString("before")));
  values->set(0, v.get());
  VemRef<IVemObject> copy(values->clone());
  CVemVariantCollection* copied = static_cast<CVemVariantCollection*>(copy.get());
  EXPECT_EQ(2, copied->getCount());
  EXPECT_EQ(3, v->refCount());
  *v = CVemUString("after");
  VemRef<CVemVariant> seen(copied->get(0));
  EXPECT_EQ("after", utf8(seen->toString()));
  EXPECT_EQ(nullptr, copied->get(1));
  EXPECT_EQ(nullptr, copied->queryInterface(IID_IVemData));
}

TEST(ObjectCollectionTest, SetPastTheEndGrowsWithEmptyEntries) {
  TestObject::Counters counters;
  VemRef<TestObject> object(new TestObject(counters, 5));
  VemRef<CVemObjectCollectionImpl> collection(new CVemObjectCollectionImpl());
  EXPECT_EQ(0, collection->getObjectCount());
  EXPECT_EQ(1, collection->set(5, object.get()));
  EXPECT_EQ(6, collection->getObjectCount());
  EXPECT_EQ(2, object->refCount());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(nullptr, collection->getObject(i)) << i;
  VemRef<IVemObject> entry(collection->getObject(5));
  EXPECT_EQ(object.get(), entry.get());
  EXPECT_EQ(3, object->refCount());

  // Appending moves the old entries without touching their references.
  EXPECT_EQ(1, collection->add(object.get()));
  EXPECT_EQ(7, collection->getObjectCount());
  EXPECT_EQ(4, object->refCount());
}

TEST(ObjectCollectionTest, ReplacingAndOutOfRangeReads) {
  TestObject::Counters counters;
  VemRef<TestObject> first(new TestObject(counters, 1)), second(new TestObject(counters, 2));
  VemRef<CVemObjectCollectionImpl> collection(new CVemObjectCollectionImpl(2));
  EXPECT_EQ(2, collection->getObjectCount());
  collection->set(0, first.get());
  collection->set(0, first.get());  // the object already at that index
  EXPECT_EQ(2, first->refCount());
  collection->set(0, second.get());
  EXPECT_EQ(1, first->refCount());
  EXPECT_EQ(2, second->refCount());

  EXPECT_EQ(nullptr, collection->getObject(-1));
  EXPECT_EQ(nullptr, collection->getObject(2));
  EXPECT_EQ(2, second->refCount());
  EXPECT_EQ(0, collection->set(-1, first.get()));
  EXPECT_EQ(2, collection->getObjectCount());
  EXPECT_EQ(1, first->refCount());
}

TEST(ObjectCollectionTest, ConstructionFromPointersAddsReferences) {
  TestObject::Counters counters;
  IVemObject* objects[3] = {new TestObject(counters, 1), nullptr, new TestObject(counters, 3)};
  {
    CVemObjectCollectionMixin mixin(objects, 3);
    EXPECT_EQ(3, mixin.getObjectCount());
    EXPECT_EQ(2, static_cast<TestObject*>(objects[0])->refCount());
    EXPECT_EQ(nullptr, mixin.getObject(1));
  }
  EXPECT_EQ(1, static_cast<TestObject*>(objects[0])->refCount());
  objects[0]->release();
  objects[2]->release();
  EXPECT_EQ(0, counters.alive);
}

TEST(ObjectCollectionTest, CopiesAreDeepAndKeepEmptyEntries) {
  TestObject::Counters counters;
  VemRef<TestObject> a(new TestObject(counters, 1)), c(new TestObject(counters, 3));
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "object collection" : "spatial filter array");
    IVemObject* source =
        kind == 0 ? static_cast<IVemObject*>(new CVemObjectCollectionImpl()) : new CVemSpatialFilterArrayImpl();
    CVemObjectCollectionMixin* entries =
        kind == 0 ? static_cast<CVemObjectCollectionMixin*>(static_cast<CVemObjectCollectionImpl*>(source))
                  : static_cast<CVemSpatialFilterArrayImpl*>(source);
    entries->add(a.get());
    entries->add(nullptr);
    entries->add(c.get());
    counters.clones = 0;
    IVemObject* copy = source->clone();
    ASSERT_NE(nullptr, copy);
    CVemObjectCollectionMixin* copied =
        kind == 0 ? static_cast<CVemObjectCollectionMixin*>(static_cast<CVemObjectCollectionImpl*>(copy))
                  : static_cast<CVemSpatialFilterArrayImpl*>(copy);
    EXPECT_EQ(3, copied->getObjectCount());
    EXPECT_EQ(2, counters.clones);
    VemRef<IVemObject> first(copied->getObject(0)), empty(copied->getObject(1)), third(copied->getObject(2));
    EXPECT_NE(a.get(), first.get());
    EXPECT_EQ(1, static_cast<TestObject*>(first.get())->tag);
    EXPECT_EQ(nullptr, empty.get());
    EXPECT_EQ(3, static_cast<TestObject*>(third.get())->tag);
    EXPECT_EQ(2, a->refCount());  // the copy holds none of the source's objects

    EXPECT_EQ(nullptr, copy->queryInterface(IID_IVemSpatialFilter));
    void* self = copy->queryInterface(IID_IVemObject);
    EXPECT_EQ(copy, self);
    copy->release();
    copy->release();
    source->release();
  }
  EXPECT_EQ(2, counters.alive);
}

TEST(GenListTest, AddRemoveAndCursorWalk) {
  GenList<int> list;
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(1, list.addTail(2));
  EXPECT_EQ(1, list.addTail(3));
  EXPECT_EQ(1, list.addHead(1));
  EXPECT_EQ(3, list.getCount());

  int value = 0;
  std::vector<int> walked;
  for (int on = list.setCursorAtHead(); on; on = list.setCursorNext()) {
    ASSERT_EQ(1, list.getAtCursor(value));
    walked.push_back(value);
  }
  EXPECT_EQ((std::vector<int>{1, 2, 3}), walked);
  // Past the last node the cursor is gone.
  EXPECT_EQ(0, list.cursorValid());
  EXPECT_EQ(0, list.getAtCursor(value));
  EXPECT_EQ(0, list.setCursorNext());

  walked.clear();
  for (int on = list.setCursorAtTail(); on; on = list.setCursorPrev()) {
    const int* stored = nullptr;
    ASSERT_EQ(1, list.getAtCursor(stored));
    walked.push_back(*stored);
  }
  EXPECT_EQ((std::vector<int>{3, 2, 1}), walked);

  EXPECT_EQ(1, list.removeHead(value));
  EXPECT_EQ(1, value);
  EXPECT_EQ(1, list.removeTail(value));
  EXPECT_EQ(3, value);
  EXPECT_EQ(1, list.removeTail(value));
  EXPECT_EQ(2, value);
  EXPECT_EQ(0, list.removeTail(value));
  EXPECT_EQ(0, list.removeHead(value));
  EXPECT_TRUE(list.isEmpty());
}

TEST(GenListTest, InsertingAroundTheCursor) {
  GenList<int> list;
  EXPECT_EQ(0, list.addBeforeCursor(9));  // no cursor: nothing is added
  EXPECT_EQ(0, list.addAfterCursor(9));
  EXPECT_EQ(0, list.getCount());

  list.addTail(2);
  list.setCursorAtHead();
  EXPECT_EQ(1, list.addBeforeCursor(1));  // becomes the head
  EXPECT_EQ(1, list.addAfterCursor(3));   // becomes the tail
  int value = 0;
  list.getAtCursor(value);
  EXPECT_EQ(2, value);  // the cursor stays on its node
  list.removeHead(value);
  EXPECT_EQ(1, value);
  list.removeTail(value);
  EXPECT_EQ(3, value);

  int replacement = 7;
  list.setAtCursor(replacement);
  list.getAtCursor(value);
  EXPECT_EQ(7, value);
}

TEST(GenListTest, RemovingUnderTheCursor) {
  GenList<int> list;
  for (int i = 1; i <= 3; ++i) list.addTail(i);

  list.setCursorAtTail();
  int value = 0;
  EXPECT_EQ(1, list.removeTail(value));
  EXPECT_EQ(0, list.cursorValid());  // it was on the tail

  list.setCursorAtHead();
  EXPECT_EQ(1, list.removeHead(value));
  EXPECT_EQ(1, list.cursorValid());  // moved on to the next node
  list.getAtCursor(value);
  EXPECT_EQ(2, value);

  EXPECT_EQ(1, list.removeAtCursor(value));
  EXPECT_EQ(2, value);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(0, list.removeAtCursor(value));

  // Removing in the middle relinks both neighbours.
  for (int i = 1; i <= 3; ++i) list.addTail(i);
  list.setCursorAtHead();
  list.setCursorNext();
  EXPECT_EQ(1, list.removeAtCursor(value));
  EXPECT_EQ(2, value);
  list.getAtCursor(value);
  EXPECT_EQ(3, value);
  list.setCursorPrev();
  list.getAtCursor(value);
  EXPECT_EQ(1, value);
  EXPECT_EQ(2, list.getCount());
}

TEST(GenListTest, CopiesHaveTheValuesButNoCursor) {
  GenList<const char*> list;
  list.addTail("a");
  list.addTail("b");
  list.setCursorAtHead();
  GenList<const char*> copy(list);
  EXPECT_EQ(2, copy.getCount());
  EXPECT_EQ(0, copy.cursorValid());
  GenList<const char*> assigned;
  assigned.addTail("old");
  assigned = list;
  EXPECT_EQ(2, assigned.getCount());
  const char* value = nullptr;
  assigned.setCursorAtTail();
  assigned.getAtCursor(value);
  EXPECT_STREQ("b", value);
  EXPECT_EQ(1, assigned.removeAll());
  EXPECT_TRUE(assigned.isEmpty());
  EXPECT_EQ(0, assigned.cursorValid());
  EXPECT_EQ(2, list.getCount());
}
