// The interrupt flag: one answer per posted interrupt, its log line, and the handler
// called under the flag's mutex.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "corekit/IVemInterruptHandler.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "requestbroker/VemInterruptFlag.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/Utf8.h"

using requestbroker::VemInterruptFlag;

TEST(VemInterruptFlag, AnswersOncePerPostedInterruptAndLogsIt) {
  vemtest::WithRecordingSink messages;
  VemRef<VemInterruptFlag> flag(new VemInterruptFlag());
  EXPECT_EQ(flag->isInterrupted(), 0);
  flag->post();
  flag->post();  // two posts before a look are one interrupt
  EXPECT_EQ(flag->isInterrupted(), 1);
  EXPECT_EQ(flag->isInterrupted(), 0);
  flag->post();
  EXPECT_EQ(flag->isInterrupted(), 1);
  ASSERT_EQ(messages.sink->messages.size(), 2u);
  for (const auto& message : messages.sink->messages) {
    EXPECT_EQ(message.level, VEM_MSG_ERROR);
    EXPECT_EQ(message.text, "requestbroker:msgINTERRUPT_COMPONENT");
  }
}

TEST(VemInterruptFlag, ItsMessageHasATextInTheContainersBundle) {
  vemtest::WithRecordingSink messages{icu::Locale("en", "US")};
  CVemUString text;
  ASSERT_EQ(getMsg(text, "requestbroker", "msgINTERRUPT_COMPONENT"), 1);
  EXPECT_EQ(vemtest::utf8(text), "The component was interrupted: the request in progress is abandoned.");
}

namespace {

// Looks, from another thread, whether the flag is free while onInterrupt runs.
class ProbingHandler : public IVemInterruptHandler {
 public:
  explicit ProbingHandler(VemInterruptFlag& flag) : m_flag(flag) {}
  void onInterrupt() override {
    ++calls;
    m_probe = std::async(std::launch::async, [this] { return m_flag.getHandler(); });
    blockedWhileCalled = m_probe.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
  }
  // The probe finishes once the post has let go of the mutex.
  IVemInterruptHandler* probeResult() { return m_probe.get(); }

  int calls = 0;
  bool blockedWhileCalled = false;

 private:
  VemInterruptFlag& m_flag;
  std::future<IVemInterruptHandler*> m_probe;
};

}  // namespace

TEST(VemInterruptFlag, PostCallsTheHandlerUnderTheFlagsMutex) {
  vemtest::WithRecordingSink messages;
  VemRef<VemInterruptFlag> flag(new VemInterruptFlag());
  ProbingHandler handler(*flag);
  EXPECT_EQ(flag->getHandler(), nullptr);
  flag->setHandler(&handler);
  EXPECT_EQ(flag->getHandler(), &handler);
  flag->post();
  EXPECT_EQ(handler.calls, 1);
  EXPECT_TRUE(handler.blockedWhileCalled) << "another thread reached the flag during onInterrupt";
  EXPECT_EQ(handler.probeResult(), &handler);
  flag->setHandler(nullptr);
  flag->post();
  EXPECT_EQ(handler.calls, 1);
}
