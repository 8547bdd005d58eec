// The XML library for the whole test program: the configuration and monitor-request tests
// parse with it.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

class XercesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

::testing::Environment* const g_xerces = ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

}  // namespace
