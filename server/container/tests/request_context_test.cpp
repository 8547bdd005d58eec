// The request context filled from the link over loopback, its locale parts and its
// exact property lookup; the component properties and the server controller.
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>

#include "LoopbackLink.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/VemRef.h"
#include "requestbroker/VemComponentProperties.h"
#include "requestbroker/VemRequestContext.h"
#include "requestbroker/VemServerController.h"
#include "vemtest/Utf8.h"

using brokertest::PeerRequest;
using requestbroker::VemRequestContext;

namespace {

std::string text(const CVemUString& s) { return vemtest::utf8(s); }

}  // namespace

class RequestContextTest : public LoopbackLink {
 protected:
  bool take(const PeerRequest& request) {
    std::future<bool> sent = sendInBackground(brokertest::encodeRequestFrame(request));
    const bool taken = context->takeRequest(*link);
    return sent.get() && taken;
  }

  VemRef<VemRequestContext> context{new VemRequestContext()};
};

TEST_F(RequestContextTest, AOneMegabyteRequestArrivesIntactWithItsTexts) {
  std::string body = "<REQUEST>";
  for (size_t i = 0; body.size() < 1024 * 1024; ++i) body += static_cast<char>('a' + i % 26);
  body += "</REQUEST>";
  PeerRequest request;
  request.serviceName = "world";
  request.locale = "unknown";
  request.clientDetail = std::nullopt;
  request.user = "karin";
  request.password = std::nullopt;
  request.role = "admin";
  request.properties = {{"Format", "kxml"}, {"crs", "\xc3\xa9t\xc3\xa9"}};
  request.text = body;
  ASSERT_TRUE(take(request));

  CVemUString out;
  context->getServiceName(out);
  EXPECT_EQ(text(out), "world");
  context->getUser(out);
  EXPECT_EQ(text(out), "karin");
  context->getRole(out);
  EXPECT_EQ(text(out), "admin");
  context->getPassword(out);
  EXPECT_EQ(text(out), "");
  context->getClientDetail(out);
  EXPECT_EQ(text(out), "");
  ASSERT_EQ(context->getPropertyCount(), 2);
  CVemUString name;
  EXPECT_EQ(context->getProperty(1, name, out), 1);
  EXPECT_EQ(text(name), "crs");
  EXPECT_EQ(text(out), "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(context->getProperty(2, name, out), 0);
  EXPECT_EQ(context->getProperty(-1, name, out), 0);

  VemRef<IVemRequestReader> reader(context->getReader());
  ASSERT_NE(reader->getRequestText(), nullptr);
  EXPECT_EQ(std::string(reader->getRequestText()), body);
  CVemUString language, country, variant;
  context->getLocale(language, country, variant);
  EXPECT_EQ(text(language), icu::Locale::getDefault().getLanguage()) << "\"unknown\" means the default locale";
  context->finishRequest();
  EXPECT_EQ(reader->getRequestText(), nullptr);
}

TEST_F(RequestContextTest, LocaleTextsSplitIntoLanguageCountryAndVariant) {
  const icu::Locale& standard = icu::Locale::getDefault();
  struct Case {
    const char* name;
    brokertest::MaybeText locale;
    std::string language, country, variant;
  };
  const Case cases[] = {
      {"absent", std::nullopt, standard.getLanguage(), standard.getCountry(), standard.getVariant()},
      {"empty", "", standard.getLanguage(), standard.getCountry(), standard.getVariant()},
      {"unknown", "unknown", standard.getLanguage(), standard.getCountry(), standard.getVariant()},
      {"one part", "de", "de", "", ""},
      {"two parts", "fr_CA", "fr", "CA", ""},
      {"five parts", "a_b_c_d_e", "a", "b", "c_d_e"},
      {"empty middle part", "a__c", "a", "", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeerRequest request;
    request.serviceName = "s";
    request.locale = c.locale;
    request.text = "<R/>";
    ASSERT_TRUE(take(request));
    CVemUString language("?"), country("?"), variant("?");
    EXPECT_EQ(context->getLocale(language, country, variant), 1);
    EXPECT_EQ(text(language), c.language);
    EXPECT_EQ(text(country), c.country);
    EXPECT_EQ(text(variant), c.variant);
  }
}

TEST_F(RequestContextTest, PropertiesAreFoundByTheirExactNameAndIncompletePairsAreLeftOut) {
  PeerRequest request;
  request.serviceName = "s";
  request.text = "<R/>";
  request.properties = {{"Name", "first"}, {"nameless value", std::nullopt}, {std::nullopt, "x"}, {"Name", "second"}};
  ASSERT_TRUE(take(request));
  EXPECT_EQ(context->getPropertyCount(), 2);
  CVemUString value;
  EXPECT_EQ(context->getPropertyValue(CVemUString("Name"), value), 1);
  EXPECT_EQ(text(value), "first");
  value = CVemUString("unchanged");
  EXPECT_EQ(context->getPropertyValue(CVemUString("name"), value), 0);
  EXPECT_EQ(context->getPropertyValue(CVemUString("NAME"), value), 0);
  EXPECT_EQ(text(value), "unchanged");
}

TEST_F(RequestContextTest, ARequestWithoutServiceNameOrTextIsDropped) {
  PeerRequest noName;
  noName.text = "<R/>";
  EXPECT_FALSE(take(noName));
  PeerRequest noText;
  noText.serviceName = "s";
  EXPECT_FALSE(take(noText));
  EXPECT_TRUE(link->isConnected()) << "a dropped request leaves the link usable";
  PeerRequest good;
  good.serviceName = "s";
  good.text = "";
  EXPECT_TRUE(take(good)) << "an empty request text is a text";
}

TEST(VemComponentProperties, ParametersKeepFileOrderDuplicatesAndExactNames) {
  VemRef<requestbroker::VemComponentProperties> properties(new requestbroker::VemComponentProperties("featureservice"));
  properties->addParameter("Path", "/a");
  properties->addParameter("Path", "/b");
  properties->addParameter("timeout", "30");
  EXPECT_STREQ(static_cast<const char*>(*properties->getComponentType()), "featureservice");
  EXPECT_EQ(properties->getCount(), 3);
  CVemUString name("n"), value("v");
  EXPECT_EQ(properties->getParameter(3, name, value), 0);
  EXPECT_EQ(properties->getParameter(-1, name, value), 0);
  EXPECT_EQ(text(name), "n") << "outputs untouched";
  EXPECT_EQ(properties->getParameter(1, name, value), 1);
  EXPECT_EQ(text(name) + "=" + text(value), "Path=/b");
  EXPECT_EQ(properties->getValue(CVemUString("Path"), value), 1);
  EXPECT_EQ(text(value), "/a") << "the first of duplicate names";
  value = CVemUString("kept");
  EXPECT_EQ(properties->getValue(CVemUString("path"), value), 0);
  EXPECT_EQ(properties->getValue(CVemUString("TIMEOUT"), value), 0);
  EXPECT_EQ(text(value), "kept");
}

TEST(VemServerController, AnswersItsConfigDirectoryAndNoWorkspaceWithoutDefinitions) {
  VemRef<requestbroker::VemServerController> controller(
      new requestbroker::VemServerController("/opt/vem/etc", "/opt/vem/ext"));
  CVemUString out("old");
  EXPECT_EQ(&controller->getConfigDir(out), &out);
  EXPECT_EQ(text(out), "/opt/vem/etc");
  EXPECT_EQ(controller->openDataWorkspace(CVemUString("SDE"), nullptr), nullptr);
  EXPECT_EQ(controller->queryInterface(IID_IVemObject), nullptr);
}

// The service thread releases a lost link and makes a new one; the context must not hand
// the old link's text back to a link that is gone.
TEST_F(RequestContextTest, AContextOutlivesTheLinkOfAnUnfinishedRequest) {
  PeerRequest request;
  request.serviceName = "s";
  request.text = "<R/>";
  ASSERT_TRUE(take(request));
  link.reset();
  SetUp();
  request.text = "<NEXT/>";
  ASSERT_TRUE(take(request));
  VemRef<IVemRequestReader> reader(context->getReader());
  EXPECT_STREQ(reader->getRequestText(), "<NEXT/>");
  link.reset();
}
