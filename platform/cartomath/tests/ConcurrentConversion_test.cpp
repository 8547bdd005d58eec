// Point conversion from many threads at once while engine objects are made and deleted, and
// conversion that goes on while another thread holds the engine busy.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// An engine object that converts points forward and back, with the points it converts.
struct Subject {
  const char* name;
  bool transformation;  // a geographic transformation, else a projected system
  int code;
  std::vector<double> points;
};

const Subject kSubjects[] = {
    {"UTM 33N", false, 32633, {15, 0, 12, 45, 17.5, 60.25, 9.123456789, 52.5}},
    {"web mercator", false, 3857, {-179.5, -84.9, 0, 0, 12.5, 41.9, 139.7, 35.7}},
    {"Lambert zone II, grads east of Paris", false, 27572, {0, 52, 1.5, 50.25, -2, 47}},
    {"California zone III in US feet", false, 2227, {-120.5, 36.5, -121.9, 37.3}},
    {"NAD27 to WGS 84 (4)", true, 1173, {-100, 40, -75.5, 39.25, -122.4, 37.8}},
};
constexpr int kSubjectCount = sizeof kSubjects / sizeof kSubjects[0];

// Owns an engine object of either kind and deletes it with the matching call.
class EngineObject {
 public:
  explicit EngineObject(const Subject& subject)
      : subject_(&subject),
        object_(subject.transformation ? cartomath_factory_geogtran(subject.code)
                                       : cartomath_factory_projcs(subject.code)) {}
  ~EngineObject() {
    if (subject_->transformation) {
      cartomath_geogtran_del(object_);
    } else {
      cartomath_coordsys_del(object_);
    }
  }
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  const Subject& subject() const { return *subject_; }
  const cartomath_struct_t* get() const { return object_; }

  // Converts n points forward or back in place; the number converted.
  int convert(bool forward, int n, double* points) const {
    if (subject_->transformation)
      return forward ? cartomath_geog1_to_geog2(object_, n, points, nullptr)
                     : cartomath_geog2_to_geog1(object_, n, points, nullptr);
    return forward ? cartomath_geog_to_proj(object_, n, points) : cartomath_proj_to_geog(object_, n, points);
  }

  // The subject's points converted forward, then back, as one array per call.
  std::vector<double> arrayResults() const {
    std::vector<double> points = subject_->points;
    const int n = static_cast<int>(points.size() / 2);
    std::vector<double> results;
    if (convert(true, n, points.data()) != n) return {};
    results = points;
    if (convert(false, n, points.data()) != n) return {};
    results.insert(results.end(), points.begin(), points.end());
    return results;
  }

  // The same, one point per call.
  std::vector<double> pointResults() const {
    std::vector<double> forward = subject_->points;
    std::vector<double> back;
    for (size_t i = 0; i < forward.size(); i += 2) {
      if (convert(true, 1, &forward[i]) != 1) return {};
      double point[2] = {forward[i], forward[i + 1]};
      if (convert(false, 1, point) != 1) return {};
      back.insert(back.end(), point, point + 2);
    }
    forward.insert(forward.end(), back.begin(), back.end());
    return forward;
  }

 private:
  const Subject* subject_;
  cartomath_struct_t* object_;
};

// Bit for bit: the same PROJ operation on the same input gives the same output in every thread.
bool identical(const std::vector<double>& a, const std::vector<double>& b) {
  return !a.empty() && a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Objects one thread hands to the next, which converts with them too and deletes them.
class Mailbox {
 public:
  void put(std::unique_ptr<EngineObject> object) {
    std::lock_guard<std::mutex> guard(mutex_);
    objects_.push_back(std::move(object));
  }
  std::vector<std::unique_ptr<EngineObject>> takeAll() {
    std::vector<std::unique_ptr<EngineObject>> taken;
    std::lock_guard<std::mutex> guard(mutex_);
    taken.swap(objects_);
    return taken;
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<EngineObject>> objects_;
};

TEST(ConcurrentConversion, SixteenThreadsWhileObjectsAreMadeAndDeletedGiveTheSingleThreadResults) {
  // The single-thread results, from objects made for this alone.
  std::vector<std::vector<double>> expected;
  for (const Subject& subject : kSubjects) {
    SCOPED_TRACE(subject.name);
    EngineObject object(subject);
    ASSERT_TRUE(object.get());
    expected.push_back(object.arrayResults());
    ASSERT_FALSE(expected.back().empty());
  }

  // Objects every thread converts through during the whole test, and deleted after the threads end.
  std::vector<std::unique_ptr<EngineObject>> shared;
  for (const Subject& subject : kSubjects) shared.emplace_back(new EngineObject(subject));

  constexpr int kThreads = 16;
  constexpr int kRounds = 8;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<int> missing(kThreads, 0);
  auto check = [&](int thread, const EngineObject& object) {
    const std::vector<double>& want = expected[&object.subject() - kSubjects];
    if (!identical(object.arrayResults(), want)) ++mismatches[thread];
    if (!identical(object.pointResults(), want)) ++mismatches[thread];
  };
  auto runThreads = [&](const std::function<void(int)>& body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(body, t);
    for (std::thread& thread : threads) thread.join();
  };

  std::vector<Mailbox> mailboxes(kThreads);
  runThreads([&](int t) {
    for (int round = 0; round < kRounds; ++round) {
      check(t, *shared[(t + round) % kSubjectCount]);
      // A new object, likely at the address of one just deleted, often of another kind.
      // This thread's own objects: the second likely takes the place of the first, just deleted,
      // and is of another kind; the neighbour deletes it, and its operation for it with it.
      std::unique_ptr<EngineObject> own;
      for (int k = 0; k < 2; ++k) {
        own.reset(new EngineObject(kSubjects[(t * 3 + round + k) % kSubjectCount]));
        if (!own->get()) {
          ++missing[t];
          break;
        }
        check(t, *own);
      }
      if (own && own->get()) mailboxes[(t + 1) % kThreads].put(std::move(own));
      for (std::unique_ptr<EngineObject>& received : mailboxes[t].takeAll()) check(t, *received);
    }
  });
  // The objects still in a mailbox are deleted after the threads that converted with them ended.
  mailboxes.clear();
  // New threads convert through the shared objects, whose operations for the first threads went
  // with those threads.
  runThreads([&](int t) {
    for (const std::unique_ptr<EngineObject>& object : shared) check(t, *object);
  });
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    EXPECT_EQ(missing[t], 0) << "thread " << t;
  }
  for (const std::unique_ptr<EngineObject>& object : shared) {
    SCOPED_TRACE(object->subject().name);
    EXPECT_TRUE(identical(object->pointResults(), expected[&object->subject() - kSubjects]));
  }
}

// The engine lock guards the making of objects and of a thread's first operation for an object;
// a thread that has its operation converts on while another thread holds the engine lock.
TEST(ConcurrentConversion, ConversionDoesNotWaitForTheEngineLock) {
  static std::mutex mutex;
  static std::condition_variable changed;
  static bool engineHeld;
  static bool released;
  engineHeld = released = false;
  // Asked under the engine lock whenever the engine prepares PROJ: it keeps the lock held until
  // the test releases it.
  auto holdingHome = []() -> const char* {
    std::unique_lock<std::mutex> lock(mutex);
    engineHeld = true;
    changed.notify_all();
    changed.wait(lock, [] { return released; });
    return nullptr;
  };

  CoordSysPtr utm(cartomath_factory_projcs(32633));
  ASSERT_TRUE(utm);
  const double geographic[2] = {15, 45};
  double expected[2] = {geographic[0], geographic[1]};
  ASSERT_EQ(cartomath_geog_to_proj(utm.get(), 1, expected), 1);

  std::promise<void> ready;
  std::promise<void> go;
  std::shared_future<void> started = go.get_future().share();
  auto converted = std::async(std::launch::async, [&] {
    double point[2] = {geographic[0], geographic[1]};
    cartomath_geog_to_proj(utm.get(), 1, point);  // this thread's operation is made
    ready.set_value();
    started.wait();
    int same = 0;
    for (int i = 0; i < 1000; ++i) {
      double again[2] = {geographic[0], geographic[1]};
      same += cartomath_geog_to_proj(utm.get(), 1, again) == 1 && again[0] == expected[0] && again[1] == expected[1];
    }
    return same;
  });
  ready.get_future().wait();

  cartomath_datahome_setfunc(holdingHome);
  std::thread maker([] { CoordSysPtr(cartomath_factory_projcs(3857)); });
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [] { return engineHeld; });
  }
  go.set_value();
  // A conversion that waited for the engine lock would wait for as long as the maker is held.
  const bool finished = converted.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  EXPECT_TRUE(finished) << "the conversion waits for the engine lock";
  {
    std::lock_guard<std::mutex> lock(mutex);
    released = true;
    changed.notify_all();
  }
  maker.join();
  EXPECT_EQ(converted.get(), 1000);
  cartomath_datahome_setfunc(nullptr);
}

}  // namespace
