// Data workspaces opened through the container: the service threads of the test component
// ask for them, the test data-source library reports in each workspace's name how often it
// was called and what the container set on the element.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LinkedBroker.h"

namespace fs = std::filesystem;

namespace {

using brokertest::contains;
using brokertest::kOkResponses;
using brokertest::LinkedBroker;
using brokertest::replyText;
using brokertest::request;

// What the container set on the element, from a workspace name of the test data source.
std::string settings(const std::string& name) {
  const size_t at = name.find(" connectionsharing=");
  return at == std::string::npos ? "<no workspace: " + name + ">" : name.substr(at + 1);
}

class BrokerWorkspaces : public LinkedBroker {
 protected:
  void workspace(const std::string& file, const std::string& attributes) {
    component(file, "<DATAWORKSPACE " + attributes + "/>");
  }
  std::string etc(const std::string& file) const { return root.path("etc/" + file); }
};

// Two instances ask at once: one load, one initialisation with the definition's path, one
// creation per call and never two at a time. From init the same tag gives nothing.
TEST_F(BrokerWorkspaces, ServiceThreadsShareOneLoadedLibraryAndNeverOverlap) {
  component("init.cfg", R"(<SERVERCOMPONENT type="INIT" exe="testcomponent.dll">
    <PARAMETERS><PARAMETER name="inittag" value="counted"/></PARAMETERS></SERVERCOMPONENT>)");
  workspace("counted.cfg",
            R"(tag="counted" exe="testdatasource.dll" timeout="25" countmode="server" connectioncheckinterval="60"
               preloadcache="yes")");
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "2", 2, "INIT", ""), kOkResponses);
  EXPECT_EQ(askInstance(0, "init-workspace"), "null");
  EXPECT_EQ(askInstance(1, "init-workspace"), "null");
  ASSERT_TRUE(instances[0]->sendRequest(request("workspace:counted:hold")));
  ASSERT_TRUE(instances[1]->sendRequest(request("workspace:counted:hold")));
  const std::string first = replyText(*instances[0]);
  const std::string second = replyText(*instances[1]);
  EXPECT_TRUE(contains(first + second, "creates=1 ")) << first << "\n" << second;
  EXPECT_TRUE(contains(first + second, "creates=2 ")) << first << "\n" << second;
  EXPECT_EQ(askInstance(1, "workspace:counted"),
            "inits=1 init=" + etc("counted.cfg") +
                " creates=3 overlap=0 connectionsharing=1 connectiontimeout=25 countmode=server "
                "connectioncheckinterval=60 preloadcache=yes");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(BrokerWorkspaces, TheElementCarriesTheDefinitionsSettingsWithTheirDefaults) {
  component("shared.cfg", R"(<SERVERCOMPONENT type="SHARED" exe="testcomponent.dll" connectionsharing="3"/>)");
  component("zero.cfg", R"(<SERVERCOMPONENT type="ZERO" exe="testcomponent.dll" connectionsharing="-2"/>)");
  workspace("t_zero.cfg", R"(tag="zero" exe="testdatasource.dll" timeout="0")");
  workspace("t_negative.cfg", R"(tag="negative" exe="testdatasource.dll" timeout="-3")");
  workspace("t_text.cfg", R"(tag="text" exe="testdatasource.dll" timeout="x")");
  workspace("t_set.cfg",
            R"(tag="set" exe="testdatasource.dll" timeout="30" countmode="server" connectioncheckinterval="5"
               preloadcache="true")");
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1, "SHARED", ""), kOkResponses);
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1, "ZERO", ""), kOkResponses);
  const std::string defaults = " connectiontimeout=15 countmode=client connectioncheckinterval= preloadcache=";
  struct Case {
    const char* name;
    size_t instance;
    const char* tag;
    std::string settings;
  };
  const Case cases[] = {
      {"timeout 0", 0, "zero", "connectionsharing=1" + defaults},
      {"timeout -3", 0, "negative", "connectionsharing=1" + defaults},
      {"timeout x", 0, "text", "connectionsharing=1" + defaults},
      {"every setting", 0, "set",
       "connectionsharing=1 connectiontimeout=30 countmode=server connectioncheckinterval=5 preloadcache=true"},
      {"connection sharing 3", 1, "zero", "connectionsharing=3" + defaults},
      {"connection sharing below 1", 2, "zero", "connectionsharing=1" + defaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(settings(askInstance(c.instance, std::string("workspace:") + c.tag)), c.settings);
  }
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

TEST_F(BrokerWorkspaces, TheFirstDefinitionOfATagServesAndUnusableFilesAreLogged) {
  workspace("a_dup.cfg", R"(tag="dup" exe="testdatasource_noinit.dll" timeout="21")");
  workspace("b_dup.cfg", R"(tag="dup" exe="testdatasource.dll" timeout="22")");
  workspace("c_no_tag.cfg", R"(exe="testdatasource.dll")");
  workspace("d_no_exe.cfg", R"(tag="noexe")");
  workspace("e_parent.cfg", R"(tag="parent" exe="../ext/testdatasource.dll")");
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  // The library without initDatasource serves all the same.
  EXPECT_EQ(askInstance(0, "workspace:dup"),
            "inits=0 init= creates=1 overlap=0 connectionsharing=1 connectiontimeout=21 countmode=client "
            "connectioncheckinterval= preloadcache=");
  // Tags compare exactly; a library that makes nothing answers null.
  for (const char* tag : {"DUP", "noexe", "parent", "dup:none"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(askInstance(0, std::string("workspace:") + tag), "null");
  }
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
  const std::string log = containerLog();
  EXPECT_TRUE(contains(log, etc("c_no_tag.cfg") + " is incorrect: tag attribute not found")) << log;
  EXPECT_TRUE(contains(log, etc("d_no_exe.cfg") + " is incorrect: exe attribute not found")) << log;
  EXPECT_TRUE(contains(log, etc("e_parent.cfg") +
                                " is incorrect: exe attribute must name a library inside the ext directory: "
                                "../ext/testdatasource.dll"))
      << log;
}

// A library that is missing is looked for again at the next call; one whose file lies
// outside ext, through a link, is never loaded.
TEST_F(BrokerWorkspaces, AMissingLibraryIsTriedAgainAndOneOutsideExtNeverLoads) {
  workspace("later.cfg", R"(tag="later" exe="latersource.dll")");
  workspace("linked.cfg", R"(tag="linked" exe="linkedsource.dll")");
  fs::create_symlink(fs::path(VEM_TEST_STAGE) / "ext" / "libtestdatasource.so", root.path("ext/liblinkedsource.so"));
  start();
  link();
  ASSERT_EQ(startServer("testcomponent.dll", "1", 1), kOkResponses);
  EXPECT_EQ(askInstance(0, "workspace:unknown"), "null");
  EXPECT_EQ(askInstance(0, "workspace:later"), "null");
  EXPECT_EQ(askInstance(0, "workspace:linked"), "null");
  fs::copy_file(root.path("ext/libtestdatasource.so"), root.path("ext/liblatersource.so"));
  EXPECT_EQ(askInstance(0, "workspace:later"),
            "inits=1 init=" + etc("later.cfg") +
                " creates=1 overlap=0 connectionsharing=1 connectiontimeout=15 countmode=client "
                "connectioncheckinterval= preloadcache=");
  EXPECT_EQ(askInstance(0, "workspace:linked"), "null");
  EXPECT_EQ(stopContainer(), "<OK/>");
  EXPECT_EQ(process->waitForExit(), 0);
}

}  // namespace
