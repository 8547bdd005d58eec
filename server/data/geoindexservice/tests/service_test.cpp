// The geocoding index service: sharing through the registry, building, checking and searching
// the index file, and the faults it must not have (index files resolved against the current
// folder, a last release racing a lookup).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "GeoIndexTestSupport.h"
#include "dataobjects/CVemGCQueryImpl.h"
#include "geoindexservice/GCIndexService.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"

namespace {

const std::vector<StreetRecord> kStreets = {
    {"MAIN", "92373", "92373"}, {"SMITH", "10001", "10002"}, {"MAIN", "10001", "10001"}, {"SMYTH", "92373", "92373"}};

// The feature ids behind a search's cursor; {-1} when the service gave no cursor.
std::vector<long> searchIds(IVemGCIndexService* service, const char* expression, double threshold = 720) {
  VemRef<CVemGCQueryImpl> query(
      new CVemGCQueryImpl(CVemUString("NAME"), CVemUString(), CVemUString(expression), CVemUString()));
  VemRef<IVemObject> found(service->findCandidates(query.get(), threshold));
  VemRef<IVemCursor> cursor = VemRef<IVemCursor>::query(found.get(), IID_IVemCursor);
  if (!cursor) return {-1};
  std::vector<long> ids;
  while (cursor->hasMore()) {
    VemRef<IVemData> record(cursor->next());
    VemRef<IVemRow> row = VemRef<IVemRow>::query(record.get(), IID_IVemRow);
    VemRef<CVemVariant> id(row ? row->getValue(row->find(CVemUString("#ID#"))) : nullptr);
    ids.push_back(id ? static_cast<long>(*id) : 0);
  }
  EXPECT_EQ(nullptr, cursor->next());
  return ids;
}

class Service : public ::testing::Test {
 protected:
  void SetUp() override {
    vemtest::writeFile(dir / "streets.xrf", streetDescriptor());
    streets = VemRef<StreetFeatureClass>(new StreetFeatureClass("streets", kStreets));
  }
  VemRef<IVemGCIndexService> create(int build, IVemFeatureClass* featureClass = nullptr, const char* suffix = nullptr) {
    return VemRef<IVemGCIndexService>(
        createGCIndexService(featureClass ? featureClass : streets.get(), folder, suffix, build));
  }

  vemtest::TempDir dir;
  CVemUString folder = CVemUString(dir.path().c_str());
  VemRef<StreetFeatureClass> streets;
};

}  // namespace

TEST_F(Service, BuildsOnceAndSharesTheService) {
  VemRef<IVemGCIndexService> first = create(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::filesystem::exists(dir / "streets.gci"));
  EXPECT_EQ(1, streets->searches);
  VemRef<IVemGCIndexService> second = create(1);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(1, streets->searches);  // not rebuilt
  // The second holds a reference of its own: the service outlives the first holder.
  first.reset();
  EXPECT_EQ((std::vector<long>{1, 3}), searchIds(second.get(), "STNAME=\"MAIN\""));
  // Another suffix is another index (its descriptor is missing here).
  vemtest::WithRecordingSink recording;
  EXPECT_FALSE(create(0, nullptr, "_other"));
}

TEST_F(Service, SearchesInMatcherOrder) {
  VemRef<IVemGCIndexService> service = create(1);
  ASSERT_TRUE(service);
  struct Case {
    const char* name;
    const char* expression;
    double threshold;
    std::vector<long> ids;
  } cases[] = {
      {"exact key", "STNAME=\"MAIN\"", 1000, {1, 3}},
      {"sound-alike key spelt otherwise", "STNAME=\"SMYTH\"?", 1000, {4, 2}},
      {"second field of a two-field index", "ZONE=\"10002\"", 1000, {2}},
      {"two terms", "STNAME=\"MAIN\" & ZONE=\"10001\"", 1000, {3}},
      {"spelling tolerance", "STNAME=\"MAINN\"", 720, {1, 3}},
      {"no such key", "STNAME=\"ELM\"", 1000, {}},
      {"unreadable text", "STNAME=\"MAIN", 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ids, searchIds(service.get(), c.expression, c.threshold));
  }
  EXPECT_EQ(nullptr, service->findCandidates(nullptr, 720));
}

TEST_F(Service, AnswersItsInterfaceIds) {
  VemRef<IVemGCIndexService> service = create(1);
  ASSERT_TRUE(service);
  VemRef<IVemGCIndexService> asService = VemRef<IVemGCIndexService>::query(service.get(), IID_IVemGCIndexService);
  EXPECT_EQ(service.get(), asService.get());
  VemRef<IVemObject> asObject = VemRef<IVemObject>::query(service.get(), IID_IVemObject);
  EXPECT_EQ(static_cast<IVemObject*>(service.get()), asObject.get());
  EXPECT_EQ(nullptr, service->queryInterface(IID_IVemCursor));
  EXPECT_EQ(nullptr, service->clone());

  VemRef<CVemGCQueryImpl> query(
      new CVemGCQueryImpl(CVemUString("NAME"), CVemUString(), CVemUString("MAIN"), CVemUString()));
  VemRef<IVemObject> found(service->findCandidates(query.get(), 1000));
  ASSERT_TRUE(found);
  VemRef<IVemCursor> cursor = VemRef<IVemCursor>::query(found.get(), IID_IVemCursor);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(static_cast<IVemObject*>(cursor.get()), found.get());
  EXPECT_EQ(nullptr, found->queryInterface(IID_IVemGCIndexService));
  EXPECT_EQ(1, cursor->isValid());
  CVemUString text("x");
  cursor->getCodePage(text);
  EXPECT_EQ(0, text.length());
  // reset walks the features again.
  EXPECT_EQ(1, cursor->hasMore());
  VemRef<IVemData>(cursor->next());
  VemRef<IVemData>(cursor->next());
  EXPECT_EQ(0, cursor->hasMore());
  cursor->reset();
  EXPECT_EQ(1, cursor->hasMore());
}

TEST_F(Service, NamesWithAColonAndClassesWithoutRecords) {
  vemtest::writeFile(dir / "db.infmx.owner.table.xrf", streetDescriptor("table.gci"));
  VemRef<StreetFeatureClass> table(new StreetFeatureClass("db:owner.table", kStreets));
  VemRef<IVemGCIndexService> service = create(1, table.get());
  ASSERT_TRUE(service);
  EXPECT_TRUE(std::filesystem::exists(dir / "table.gci"));

  VemRef<StreetFeatureClass> empty(new StreetFeatureClass("streets_empty", {}));
  vemtest::writeFile(dir / "streets_empty.xrf", streetDescriptor("empty.gci"));
  EXPECT_FALSE(create(1, empty.get()));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.gci"));
}

TEST_F(Service, OpensOnlyASoundIndexFile) {
  vemtest::WithRecordingSink recording;
  EXPECT_FALSE(create(0));  // never built
  ASSERT_EQ(1u, recording.sink->messages.size());
  EXPECT_EQ("geoindexservice:msgINDXFLINVLD", recording.sink->messages[0].text);
  create(1);  // built and released again
  EXPECT_TRUE(create(0));
  std::string bytes = vemtest::readFile(dir / "streets.gci");
  bytes[bytes.size() - 9] = static_cast<char>(bytes[bytes.size() - 9] ^ 0x01);
  vemtest::writeFile(dir / "streets.gci", bytes);
  EXPECT_FALSE(create(0));
  vemtest::writeFile(dir / "streets.gci", bytes.substr(0, bytes.size() / 2));
  EXPECT_FALSE(create(0));
  EXPECT_EQ(3u, recording.sink->messages.size());
}

TEST_F(Service, TheIndexFileIsResolvedBesideTheDescriptorNotInTheCurrentFolder) {
  vemtest::TempDir elsewhere;
  vemtest::writeFile(elsewhere / "streets.gci", "a file of someone else's");
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  VemRef<IVemGCIndexService> service = create(1);
  std::filesystem::current_path(started);
  ASSERT_TRUE(service);
  EXPECT_EQ("a file of someone else's", vemtest::readFile(elsewhere / "streets.gci"));
  EXPECT_TRUE(std::filesystem::exists(dir / "streets.gci"));
}

TEST_F(Service, RefusesNamesThatLeaveTheDirectory) {
  vemtest::WithRecordingSink recording;
  VemRef<StreetFeatureClass> climbing(new StreetFeatureClass("../streets", kStreets));
  std::filesystem::create_directory(dir / "sub");
  CVemUString sub((dir / "sub").c_str());
  EXPECT_EQ(nullptr, createGCIndexService(climbing.get(), sub, nullptr, 1));
  ASSERT_EQ(1u, recording.sink->messages.size());
  EXPECT_EQ("geoindexservice:msgINDXNMREFUSED", recording.sink->messages[0].text);
}

TEST_F(Service, FailedBuildsSayWhy) {
  vemtest::WithRecordingSink recording;
  // The index file's name is taken by a folder: it can be neither deleted nor written.
  std::filesystem::create_directory(dir / "taken.gci");
  vemtest::writeFile(dir / "taken.xrf", streetDescriptor("taken.gci"));
  VemRef<StreetFeatureClass> taken(new StreetFeatureClass("taken", kStreets));
  EXPECT_FALSE(create(1, taken.get()));
  // Rows without their feature id.
  VemRef<StreetFeatureClass> noIds(new StreetFeatureClass("streets", kStreets, false));
  EXPECT_FALSE(create(1, noIds.get()));
  EXPECT_FALSE(std::filesystem::exists(dir / "streets.gci"));
  ASSERT_EQ(2u, recording.sink->messages.size());
  EXPECT_EQ("geoindexservice:msgINDXFLNTWRT", recording.sink->messages[0].text);
  EXPECT_EQ("geoindexservice:msgNOROWID", recording.sink->messages[1].text);
}

// Threads that look the service up while others drop their last reference: a service found in
// the registry is never one being destroyed (the sanitizer build would see a freed service).
TEST_F(Service, LookupsAndLastReleasesOnManyThreads) {
  create(1);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 150; ++i) {
        VemRef<IVemGCIndexService> service(createGCIndexService(streets.get(), folder, nullptr, 0));
        if (!service || searchIds(service.get(), "STNAME=\"MAIN\"", 1000) != std::vector<long>{1, 3}) ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, failures.load());
}
