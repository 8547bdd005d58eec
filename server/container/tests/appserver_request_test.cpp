// The application server's requests: kinds, items with their attributes, the log level of
// SETLOGS and the texts of the parse failures.
#include <gtest/gtest.h>

#include <string>

#include "requestbroker/AppServerRequest.h"

using requestbroker::AppServerRequest;

namespace {

AppServerRequest parsed(const std::string& text) {
  AppServerRequest request;
  request.parse(text.data(), text.size());
  return request;
}

}  // namespace

TEST(AppServerRequest, KindsLevelsAndFailures) {
  struct Case {
    const char* text;
    AppServerRequest::Kind kind;
    int level;
    const char* error;
  };
  const Case cases[] = {
      {"<STOPALLSERVERS/>", AppServerRequest::kStopAllServers, -1, ""},
      {"<CYCLELOGS/>", AppServerRequest::kCycleLogs, -1, ""},
      {R"(<SETLOGS value="true"/>)", AppServerRequest::kSetLogs, 127, ""},
      {R"(<SETLOGS value="TRUE"/>)", AppServerRequest::kSetLogs, -1, ""},
      {R"(<SETLOGS value=""/>)", AppServerRequest::kSetLogs, -1, ""},
      {"<SETLOGS/>", AppServerRequest::kSetLogs, -1, "request can not be parsed - 'value' attribute not found"},
      {"<REQUESTS/>", AppServerRequest::kRequests, -1, ""},
      {"<requests/>", AppServerRequest::kNone, -1, ""},
      {"<PING/>", AppServerRequest::kNone, -1, ""},
      {"<REQUESTS", AppServerRequest::kNone, -1, "AppServerProtocol - XML parser exception thrown"},
      {"", AppServerRequest::kNone, -1, "AppServerProtocol - XML parser exception thrown"},
      // A request may declare no entities: none can expand without bound or name a file.
      {R"(<!DOCTYPE R [<!ENTITY a "x">]><REQUESTS/>)", AppServerRequest::kNone, -1,
       "AppServerProtocol - XML parser exception thrown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const AppServerRequest request = parsed(c.text);
    EXPECT_EQ(request.kind(), c.kind);
    EXPECT_EQ(request.levelValue(), c.level);
    EXPECT_EQ(request.errorText(), c.error);
  }
}

TEST(AppServerRequest, ItemsInDocumentOrderWithMissingAttributesEmpty) {
  AppServerRequest request = parsed(
      R"(<REQUESTS><STARTSERVER type="T" version="2" servicegroup="g" exe="x/t.dll" numthreads="3" mode="RESTORE"/>)"
      R"(<OTHER id="skipped"/><STOPSERVER id="c0"/>text<INTERRUPTSERVERCOMPONENT id="c1"/>)"
      R"(<RECONNECTSERVER/><X><STOPSERVER id="nested"/></X></REQUESTS>)");
  ASSERT_EQ(request.kind(), AppServerRequest::kRequests);
  ASSERT_EQ(request.items().size(), 4u);
  const AppServerRequest::Item& start = request.items()[0];
  EXPECT_EQ(start.kind, AppServerRequest::kStartServer);
  EXPECT_EQ(start.type + "|" + start.version + "|" + start.serviceGroup + "|" + start.exe + "|" + start.numThreads +
                "|" + start.mode,
            "T|2|g|x/t.dll|3|RESTORE");
  EXPECT_EQ(request.items()[1].kind, AppServerRequest::kStopServer);
  EXPECT_EQ(request.items()[1].id, "c0");
  EXPECT_EQ(request.items()[2].kind, AppServerRequest::kInterruptServerComponent);
  EXPECT_EQ(request.items()[2].id, "c1");
  EXPECT_EQ(request.items()[3].kind, AppServerRequest::kReconnectServer);
  EXPECT_EQ(request.items()[3].id, "");
  // The next parse starts empty.
  request.parse("<CYCLELOGS/>", 12);
  EXPECT_TRUE(request.items().empty());
}
