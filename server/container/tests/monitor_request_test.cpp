// The monitor's requests: kinds, fields and the texts of the parse failures, and the error
// answer with its text escaped.
#include <gtest/gtest.h>

#include <string>

#include "requestbroker/MonitorLoop.h"
#include "requestbroker/MonitorRequest.h"

using requestbroker::MonitorRequest;

namespace {

bool parse(MonitorRequest& request, const std::string& text) { return request.parse(text.data(), text.size()); }

}  // namespace

TEST(MonitorRequest, KindsAndFailures) {
  struct Case {
    const char* text;
    MonitorRequest::Kind kind;
    const char* error;  // null when the parse succeeds
  };
  const Case cases[] = {
      {"<PING/>", MonitorRequest::kPing, nullptr},
      {"<STOPCONTAINER/>", MonitorRequest::kStopContainer, nullptr},
      {"<KILLCONTAINER></KILLCONTAINER>", MonitorRequest::kKillContainer, nullptr},
      {R"(<LINKCONTAINER mode="CONNECT"><QUARNELMAP host="h" port="1"/></LINKCONTAINER>)",
       MonitorRequest::kLinkContainer, nullptr},
      {R"(<LINKCONTAINER mode="CONNECT"><X><QUARNELMAP host="h" port="1"/></X></LINKCONTAINER>)",
       MonitorRequest::kLinkContainer, nullptr},
      {"<OTHER/>", MonitorRequest::kNone, "unknown request"},
      {"<ping/>", MonitorRequest::kNone, "unknown request"},
      {R"(<LINKCONTAINER mode="CONNECT"/>)", MonitorRequest::kLinkContainer,
       "request can not be parsed - QUARNELMAP tag not found"},
      {R"(<LINKCONTAINER><QUARNELMAP host="h" port="1"/></LINKCONTAINER>)", MonitorRequest::kLinkContainer,
       "request can not be parsed - mode attribute not found"},
      {R"(<LINKCONTAINER mode="CONNECT"><QUARNELMAP port="1"/></LINKCONTAINER>)", MonitorRequest::kLinkContainer,
       "request can not be parsed - host attribute not found"},
      {R"(<LINKCONTAINER mode="CONNECT"><QUARNELMAP host="h" port=""/></LINKCONTAINER>)",
       MonitorRequest::kLinkContainer, "request can not be parsed - port attribute not found"},
      {"<PING>", MonitorRequest::kNone, "request can not be parsed - parser throws an exception"},
      {"", MonitorRequest::kNone, "request can not be parsed - parser throws an exception"},
      {R"(<!DOCTYPE PING [<!ENTITY e "x">]><PING/>)", MonitorRequest::kNone,
       "request can not be parsed - parser throws an exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MonitorRequest request;
    EXPECT_EQ(parse(request, c.text), c.error == nullptr);
    if (c.error) {
      EXPECT_EQ(request.errorText(), c.error);
    }
    EXPECT_EQ(request.kind(), c.kind);
  }
}

TEST(MonitorRequest, LinkFieldsAndTheSingleThreadedValueThatOutlivesAParse) {
  MonitorRequest request;
  ASSERT_TRUE(parse(request, R"(<LINKCONTAINER mode="RESTORE" singlethreadedserver="true">
                                  <QUARNELMAP host="app.example" port="5300"/></LINKCONTAINER>)"));
  EXPECT_EQ(request.mode(), "RESTORE");
  EXPECT_EQ(request.singleThreaded(), "true");
  EXPECT_EQ(request.host(), "app.example");
  EXPECT_EQ(request.port(), "5300");
  ASSERT_TRUE(parse(request, "<PING/>"));
  EXPECT_EQ(request.mode(), "");
  EXPECT_EQ(request.host(), "");
  EXPECT_EQ(request.port(), "");
  ASSERT_TRUE(parse(request, R"(<LINKCONTAINER mode="CONNECT"><QUARNELMAP host="b" port="2"/></LINKCONTAINER>)"));
  EXPECT_EQ(request.singleThreaded(), "true") << "kept from the earlier LINKCONTAINER";
  EXPECT_EQ(request.host(), "b");
}

// The error text may quote what the monitor sent; unescaped it would break the answer's XML.
TEST(MonitorRequest, ErrorAnswerEscapesCodeAndText) {
  EXPECT_EQ(requestbroker::monitorErrorAnswer("1", "unknown request"), R"(<ERROR code="1">unknown request</ERROR>)");
  EXPECT_EQ(requestbroker::monitorErrorAnswer("1\"", "bad <X a='1'> & more"),
            R"(<ERROR code="1&quot;">bad &lt;X a=&apos;1&apos;&gt; &amp; more</ERROR>)");
}
