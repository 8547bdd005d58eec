// Reference counts, serial numbers, equality, and the process-wide list of live systems.
#include <atomic>
#include <thread>

#include "CoordSysTestSupport.h"
#include "coordsys/VemCoordSysList.h"

namespace {

class CoordSysList : public CoordSysTest {};

TEST_F(CoordSysList, GrowsAndShrinksWithReferences) {
  CoordSysRef first = systemFromCode(32633);
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(first.get())).get(), nullptr);
  {
    CoordSysRef second = systemFromCode(32633);
    VemRef<CVemCoordSys> match(findMatchingCoordSys(first.get()));
    EXPECT_EQ(match.get(), second.get());
    EXPECT_EQ(second->getRef(), 2);
    // Every other live system is found from the newest one too.
    VemRef<CVemCoordSys> back(findMatchingCoordSys(second.get()));
    EXPECT_EQ(back.get(), first.get());
  }
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(first.get())).get(), nullptr);
  // A copy counts as a live system of the same code; so does a system set by the same text.
  CoordSysRef copy(new CVemCoordSys(first.get()));
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(first.get())).get(), copy.get());
  copy = CoordSysRef();
  const char* text = "+proj=merc +lon_0=7 +datum=WGS84 +type=crs";
  CoordSysRef unnamed = systemFromText(text), unnamedAgain = systemFromText(text);
  ASSERT_EQ(unnamed->getCartomath_CoordSysID(), 0);
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(unnamed.get())).get(), unnamedAgain.get());
  // Systems without code or text never match: two null systems are not the same live system.
  CoordSysRef null1(new CVemCoordSys), null2(new CVemCoordSys);
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(null1.get())).get(), nullptr);
}

TEST_F(CoordSysList, SerialNumbersAndInterfaces) {
  CoordSysRef a(new CVemCoordSys), b(new CVemCoordSys);
  EXPECT_EQ(b->getID(), a->getID() + 1);
  EXPECT_EQ(a->getRef(), 1);
  VemRef<IVemCoordSys> asCoordSys(static_cast<IVemCoordSys*>(a->queryInterface(IID_IVemCoordSys)));
  EXPECT_EQ(asCoordSys.get(), static_cast<IVemCoordSys*>(a.get()));
  VemRef<IVemObject> asObject(static_cast<IVemObject*>(a->queryInterface(IID_IVemObject)));
  EXPECT_NE(asObject.get(), nullptr);
  EXPECT_EQ(a->getRef(), 3);
  EXPECT_EQ(a->queryInterface(IID_IVemPointApplicator), nullptr);
  EXPECT_EQ(a->clone(), nullptr);
}

TEST_F(CoordSysList, Equality) {
  CoordSysRef utm = systemFromCode(32633), utmAgain = systemFromCode(32633);
  CoordSysRef utmByText = systemFromText(std::string(utm->getCartomath_CoordSysStr()));
  CoordSysRef otherZone = systemFromCode(32634), wgs84 = systemFromCode(4326), nad27 = systemFromCode(4267);
  CoordSysRef merc0 = systemFromText("+proj=merc +datum=WGS84 +type=crs");
  CoordSysRef merc0Again = systemFromText("+proj=merc +datum=WGS84 +type=crs");
  CoordSysRef merc10 = systemFromText("+proj=merc +lon_0=10 +datum=WGS84 +type=crs");
  CoordSysRef null1(new CVemCoordSys), null2(new CVemCoordSys);
  struct Case {
    const char* name;
    const IVemCoordSys* a;
    const IVemCoordSys* b;
    int equal;
  };
  const Case cases[] = {
      {"same code", utm.get(), utmAgain.get(), 1},
      {"code and its own text form", utm.get(), utmByText.get(), 1},
      {"other zone", utm.get(), otherZone.get(), 0},
      {"geographic and projected", wgs84.get(), utm.get(), 0},
      {"WGS 84 and NAD27", wgs84.get(), nad27.get(), 0},
      {"same text, no code", merc0.get(), merc0Again.get(), 1},
      {"other text, no code", merc0.get(), merc10.get(), 0},
      {"two null systems", null1.get(), null2.get(), 1},
      {"null system and a system", null1.get(), utm.get(), 0},
      {"a system and the null system", utm.get(), null1.get(), 0},
      {"no systems", nullptr, nullptr, 1},
      {"no first system", nullptr, utm.get(), 0},
      {"no second system", utm.get(), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isEqualCS(c.a, c.b), c.equal);
    EXPECT_EQ(isEqualCSonly(c.a, c.b), c.equal);
    EXPECT_EQ(isEqualCS(c.b, c.a), c.equal);
  }
}

TEST_F(CoordSysList, LifecycleLines) {
  coordsys::csysDebugFlags().cartomathcoordsys = true;
  CVemCoordSys* cs = new CVemCoordSys;
  const int id = cs->getID();
  char serial[16];
  std::snprintf(serial, sizeof serial, "%08d", id);
  const std::string prefix = std::string("==>Coordsys ") + serial;
  cs->setCartomath_CoordSys(4326);
  cs->setCartomath_CoordSys(CVemString(cs->getCartomath_CoordSysStr()));
  cs->setCartomath_DatumTransToWGS84(1173);
  cs->setCartomath_DatumTransToWGS84(CVemString(""));
  cs->release();
  std::vector<std::string> lines = linesStartingWith(prefix);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], prefix + " Create");
  EXPECT_EQ(lines[1], prefix + " CysNum 4326");
  EXPECT_EQ(lines[2], prefix + " CysStr \"GCS_WGS_1984\"");
  EXPECT_EQ(lines[3], prefix + " DatNum 1173");
  EXPECT_EQ(lines[4], prefix + " DatStr \"NULL\"");
  EXPECT_EQ(lines[5].rfind(prefix + " Delete, pointer ", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6].rfind(prefix + " Deleted!!!, pointer ", 0), 0u) << lines[6];
  EXPECT_EQ(linesStartingWith("==>delCoordSysFromList " + std::string(serial) + " found").size(), 1u);
}

TEST_F(CoordSysList, DumpOutstandingNeedsItsKey) {
  CoordSysRef a = systemFromCode(3857), b = systemFromCode(3857);
  dumpOutstandingCoordSys();
  EXPECT_TRUE(debugLines().empty());
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(a.get())).get(), b.get());

  coordsys::csysDebugFlags().cartomathcoordsys = true;
  dumpOutstandingCoordSys();
  char line[64];
  std::snprintf(line, sizeof line, "==>Coordsys %08d Exists (1)", a->getID());
  std::vector<std::string> exists = linesStartingWith("==>Coordsys ");
  EXPECT_NE(std::find(exists.begin(), exists.end(), line), exists.end());
  // The list is empty now; the systems live on and are still deleted by their last release.
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(a.get())).get(), nullptr);
  const int idB = b->getID();
  b = CoordSysRef();
  std::snprintf(line, sizeof line, "==>Coordsys %08d Deleted!!!", idB);
  EXPECT_EQ(linesStartingWith(line).size(), 1u);
  std::snprintf(line, sizeof line, "==>delCoordSysFromList %08d found", idB);
  EXPECT_TRUE(linesStartingWith(line).empty());
}

// Systems made, shared, matched and released from several threads at once keep the list whole.
TEST_F(CoordSysList, ConcurrentLifecycles) {
  CoordSysRef shared = systemFromCode(3857);
  auto work = [&shared]() {
    for (int i = 0; i < 40; ++i) {
      CoordSysRef own(new CVemCoordSys(shared.get()));
      VemRef<CVemCoordSys> match(findMatchingCoordSys(own.get()));
      EXPECT_NE(match.get(), nullptr);
      shared->addRef();
      shared->release();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared->getRef(), 1);
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(shared.get())).get(), nullptr);
}

// Some threads only take and give back references to one live system while others make equal
// systems (each set searches the list and takes a reference to what it finds) and release them.
// The makers also make systems of another code that no one else holds, which their sets find in
// the list while their owners give up the last reference. A search must never take up a system
// whose count reached zero: under the sanitizers that would be a use after free.
TEST_F(CoordSysList, CountingRacesWithListSearches) {
  CoordSysRef shared = systemFromCode(3857);
  const int kCounters = 4, kMakers = 4;
  std::atomic<int> ready{0};
  auto startTogether = [&ready]() {
    ++ready;
    while (ready.load() < kCounters + kMakers) std::this_thread::yield();
  };
  auto count = [&]() {
    startTogether();
    for (int i = 0; i < 2000; ++i) {
      // Several references at once, so the count climbs and falls by more than one.
      for (int k = 0; k < 4; ++k) shared->addRef();
      for (int k = 0; k < 4; ++k) shared->release();
    }
  };
  auto make = [&]() {
    startTogether();
    for (int i = 0; i < 25; ++i) {
      CoordSysRef equal = systemFromCode(3857);
      // The oldest equal system in the list comes first.
      EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(equal.get())).get(), shared.get());
      CoordSysRef passing = systemFromCode(32633);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kCounters; ++t) threads.emplace_back(count);
  for (int t = 0; t < kMakers; ++t) threads.emplace_back(make);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared->getRef(), 1);
  // Every system the makers released has left the list: only `shared` is found.
  CoordSysRef probe = systemFromCode(3857);
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(probe.get())).get(), shared.get());
  probe = CoordSysRef();
  EXPECT_EQ(VemRef<CVemCoordSys>(findMatchingCoordSys(shared.get())).get(), nullptr);
}

}  // namespace
