// Events, re-entrant mutexes, threads, the stopwatch and the library registry.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "corekit/CVemString.h"
#include "corekit/VemSharedLib.h"
#include "corekit/VemThreads.h"
#include "vemtest/RecordingSink.h"

using vemtest::WithRecordingSink;

TEST(Events, ManualResetStaysSignalledAutoResetIsConsumed) {
  VemEvent manual(1);
  manual.setEvent();
  manual.waitEvent();
  manual.waitEvent();  // still signalled
  manual.resetEvent();

  VemEvent automatic(2);
  std::atomic<int> woken{0};
  std::thread waiter([&] {
    automatic.waitEvent();
    ++woken;
    automatic.waitEvent();
    ++woken;
  });
  automatic.setEvent();
  while (woken.load() < 1) std::this_thread::yield();
  VemTimer::sleep(20);
  EXPECT_EQ(woken.load(), 1);  // the first wait consumed the signal
  automatic.setEvent();
  waiter.join();
  EXPECT_EQ(woken.load(), 2);
}

TEST(Events, WaitForMultipleWaitsForAll) {
  VemEvent a(1), b(1);
  VemEvent* both[2] = {&a, &b};
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    VemEvent::waitForMultipleEvents(both, 2);
    done = true;
  });
  a.setEvent();
  VemTimer::sleep(20);
  EXPECT_FALSE(done.load());
  b.setEvent();
  waiter.join();
  EXPECT_TRUE(done.load());
  VemEvent::waitForMultipleEvents(nullptr, 2);
  VemEvent::waitForMultipleEvents(both, 0);
}

TEST(Mutex, OwnerMayLockAgain) {
  VemMutex mutex;
  mutex.lock();
  mutex.lock();
  std::atomic<bool> entered{false};
  std::thread other([&] {
    VemLock guard(mutex);
    entered = true;
  });
  mutex.unlock();
  VemTimer::sleep(20);
  EXPECT_FALSE(entered.load());
  mutex.unlock();
  other.join();
  EXPECT_TRUE(entered.load());
}

TEST(Threads, StartThreadRunsTheFunction) {
  static VemEvent ran(1);
  static unsigned int threadId = 0;
  int started = startThread(
      [](void* arg) {
        threadId = getThreadID();
        static_cast<VemEvent*>(arg)->setEvent();
      },
      &ran);
  EXPECT_NE(started, -1);
  ran.waitEvent();
  EXPECT_NE(threadId, getThreadID());
  EXPECT_GT(getProcessID(), 0u);
}

TEST(Timer, ReportsElapsedSeconds) {
  VemTimer timer;
  EXPECT_STREQ(timer.getElapsedTime(), "0.000000s");
  VemTimer fresh;
  timer.setTicks(1000, 2250);
  EXPECT_STREQ(timer.getElapsedTime(), "1.250000s");
  EXPECT_DOUBLE_EQ(timer.getElapsedSeconds(), 1.25);
  VemTimer measured;
  measured.start();
  VemTimer::sleep(30);
  measured.stop();
  EXPECT_GE(measured.getElapsedSeconds(), 0.029);
}

TEST(Identity, ComputerNameIsLowerCase) {
  CVemUString name;
  EXPECT_EQ(getCompName(name), 1);
  CVemUString lower(name);
  lower.toLower();
  EXPECT_EQ(name, lower);
  EXPECT_FALSE(name.isEmpty());
  CVemString os, version, processor;
  vemora_getSystemInfo(os, version, processor);
  EXPECT_GT(os.length(), 0u);
  EXPECT_GT(processor.length(), 0u);
}

TEST(SharedLibraries, OneLoadPerFileNameWhateverTheCaseOrDirectory) {
  WithRecordingSink installed;
  CVemUString first(VEM_TEST_PLUGIN_DIR "/vemtestplugin.dll");
  CVemUString second("D:\\elsewhere\\VEMTESTPLUGIN.DLL");
  CVemUString third(VEM_TEST_PLUGIN_DIR "/libvemtestplugin.so");
  VemSharedLib a, b, c;
  ASSERT_EQ(a.loadLib(first), 1);
  ASSERT_EQ(b.loadLib(second), 1);
  EXPECT_EQ(a.handle(), b.handle());
  EXPECT_EQ(corekit::sharedLibraryUseCount(a.handle()), 2);
  ASSERT_EQ(c.loadLib(third), 1);
  EXPECT_EQ(corekit::sharedLibraryUseCount(a.handle()), 3);

  auto answer = reinterpret_cast<int (*)()>(a.getProcAddr("vemTestPluginAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(a.getProcAddr(""), nullptr);
  EXPECT_EQ(a.getProcAddr(nullptr), nullptr);
  EXPECT_EQ(a.getProcAddr("noSuchSymbol"), nullptr);

  b.freeLib();
  c.freeLib();
  EXPECT_EQ(corekit::sharedLibraryUseCount(a.handle()), 1);
  EXPECT_EQ(b.isLoaded(), 0);
  EXPECT_TRUE(installed.sink->messages.empty());
}

TEST(SharedLibraries, FindsTheFileIgnoringCaseInItsDirectory) {
  WithRecordingSink installed;
  CVemUString path(VEM_TEST_PLUGIN_DIR "/VemTestPlugin.DLL");
  VemSharedLib lib;
  EXPECT_EQ(lib.loadLib(path), 1);
}

TEST(SharedLibraries, MissingLibraryReportsTheError) {
  WithRecordingSink installed;
  CVemUString path("/nonexistent/dir/missing.dll");
  VemSharedLib lib;
  EXPECT_EQ(lib.loadLib(path), 0);
  EXPECT_EQ(lib.isLoaded(), 0);
  ASSERT_EQ(installed.sink->messages.size(), 1u);
  EXPECT_EQ(installed.sink->messages[0].level, VEM_MSG_ERROR);
  EXPECT_EQ(installed.sink->messages[0].text,
            "Error loading library \"/nonexistent/dir/missing.dll\": Error code = 126");
  CVemString error;
  EXPECT_EQ(loadSharedLibrary(path, 0, error), nullptr);
  EXPECT_STREQ(error, "Error code = 126");
}

TEST(SharedLibraries, LooksUpSymbolsOfTheProgramItself) {
  EXPECT_NE(getLibraryProcAddress(nullptr, "malloc"), nullptr);
  EXPECT_EQ(getLibraryProcAddress(nullptr, ""), nullptr);
}
