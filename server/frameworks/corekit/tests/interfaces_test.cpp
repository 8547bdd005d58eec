// Reference counting and interface queries of the corekit framework classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "corekit/CFormatter.h"
#include "corekit/CVemKey.h"
#include "corekit/CVemObjectDictionary.h"
#include "corekit/CVemObjectList.h"
#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemRef.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

namespace {

struct QueryCase {
  const char* name;
  IVemObject* (*make)();
  std::vector<long> answered;
};

IVemObject* makeKey() { return new CVemKey(CVemUString("k")); }
IVemObject* makeList() { return new CVemObjectList; }
IVemObject* makeTable() { return new CVemChainedHashTableImpl(8); }
IVemObject* makeDictionary() { return new CVemObjectDictionary(8); }
IVemObject* makeGuardedDictionary() { return new CVemObjectDictionaryMT(8); }
IVemObject* makeEntry() { return new CVemObjectDictionaryEntry(7L, nullptr); }
IVemObject* makeFormatter() { return new CFormatter; }
IVemObject* makeConsoleSink() { return new VemConsoleErrorHandler; }

}  // namespace

TEST(Interfaces, EachClassAnswersExactlyItsIds) {
  const QueryCase cases[] = {
      {"key", makeKey, {24, 54}},
      {"list", makeList, {24}},
      {"hash table", makeTable, {24, 18}},
      {"dictionary", makeDictionary, {24, 59}},
      {"guarded dictionary", makeGuardedDictionary, {24, 59}},
      {"dictionary entry", makeEntry, {24, 19}},
      {"formatter", makeFormatter, {24}},
      {"console sink", makeConsoleSink, {24, 62}},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(c.name);
    IVemObject* object = c.make();
    for (long id = 0; id <= 120; ++id) {
      void* answer = object->queryInterface(id);
      bool expected = std::find(c.answered.begin(), c.answered.end(), id) != c.answered.end();
      EXPECT_EQ(answer != nullptr, expected) << "id " << id;
      if (answer) static_cast<IVemObject*>(object)->release();
    }
    EXPECT_EQ(object->clone(), nullptr);
    object->release();
  }
}

TEST(Interfaces, QueryObjectAddsOneReferenceAndUnknownIdLeavesCount) {
  CVemObjectList* list = new CVemObjectList;
  ASSERT_EQ(list->refCount(), 1);
  void* same = list->queryInterface(IID_IVemObject);
  EXPECT_EQ(same, static_cast<IVemObject*>(list));
  EXPECT_EQ(list->refCount(), 2);
  EXPECT_EQ(list->queryInterface(7), nullptr);
  EXPECT_EQ(list->refCount(), 2);
  list->release();
  EXPECT_EQ(list->refCount(), 1);
  list->release();
}

TEST(Interfaces, BaseAndDerivedIdsGiveTheSamePointer) {
  CVemKey* key = new CVemKey(5L);
  void* asObject = key->queryInterface(IID_IVemObject);
  void* asKey = key->queryInterface(IID_IVemKey);
  EXPECT_EQ(static_cast<IVemObject*>(asObject), static_cast<IVemObject*>(static_cast<IVemKey*>(asKey)));
  key->release();
  key->release();
  EXPECT_EQ(key->refCount(), 1);
  key->release();
}

TEST(Interfaces, AssigningInterfacesChangesNothingInTheTarget) {
  CVemKey* a = new CVemKey(CVemUString("a"));
  CVemKey* b = new CVemKey(CVemUString("b"));
  static_cast<IVemObject&>(*a) = static_cast<const IVemObject&>(*b);
  EXPECT_EQ(utf8(a->text()), "a");
  EXPECT_EQ(a->refCount(), 1);
  a->release();
  b->release();
}

TEST(Interfaces, HolderReleasesItsReference) {
  CVemObjectList* list = new CVemObjectList;
  {
    VemRef<CVemObjectList> held = VemRef<CVemObjectList>::share(list);
    EXPECT_EQ(list->refCount(), 2);
    VemRef<IVemObject> queried = VemRef<IVemObject>::query(list, IID_IVemObject);
    EXPECT_EQ(list->refCount(), 3);
    VemRef<IVemObject> none = VemRef<IVemObject>::query(list, 9999);
    EXPECT_FALSE(none);
  }
  EXPECT_EQ(list->refCount(), 1);
  list->release();
}
