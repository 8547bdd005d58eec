// The message sink on a service thread: its messages go to the log files of the thread's
// component type and version, and the messages for the client through the thread's writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "LoopbackLink.h"
#include "corekit/VemRef.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ContainerMessageSink.h"
#include "requestbroker/ResourceBundles.h"
#include "requestbroker/ServiceThreadIdentity.h"
#include "requestbroker/VemResponseWriter.h"
#include "vemtest/TempDir.h"

using requestbroker::ContainerLogs;
using requestbroker::ContainerMessageSink;
using requestbroker::ResourceBundles;
using requestbroker::ServiceThreadIdentity;
using requestbroker::ServiceThreadScope;
using requestbroker::VemResponseWriter;
namespace frame = brokertest::frame;

namespace {

class ServiceThreadSink : public LoopbackLink {
 protected:
  void SetUp() override {
    LoopbackLink::SetUp();
    auto bundles = std::make_shared<ResourceBundles>(CVemUString(dir.path().c_str()));
    ASSERT_TRUE(bundles->registerBundle(CVemUString("requestbroker"), CVemUString(VEM_TEST_MESSAGE_DIR)));
    auto logs =
        std::make_shared<ContainerLogs>(CVemUString(dir.path().c_str()), CVemUString("host_123"),
                                        std::vector<requestbroker::LogSettings>{requestbroker::LogSettings()}, bundles);
    sink.reset(new ContainerMessageSink(bundles, logs));
    // A request is in progress, so the link takes a reply.
    brokertest::PeerRequest request;
    request.serviceName = "service";
    request.text = "request";
    ASSERT_TRUE(connection->sendRequest(request));
    NetbridgeText name(*link, link->readServiceName());
    ASSERT_FALSE(name.isNull());
    writer->setLink(link.get());
  }

  std::string log(const std::string& owner) const {
    return vemtest::readFile(dir / ("host_123_" + owner + "_" + std::to_string(getpid()) + ".log"));
  }

  vemtest::TempDir dir;
  VemRef<ContainerMessageSink> sink;
  VemRef<VemResponseWriter> writer{new VemResponseWriter()};
};

TEST_F(ServiceThreadSink, MessagesOfAServiceThreadGoToItsComponentAndItsClient) {
  {
    const ServiceThreadIdentity identity{CVemUString("FEAT"), CVemUString("2"), writer.get()};
    ServiceThreadScope scope(identity);
    sink->printMsg(VEM_MSG_ERROR, "requestbroker", "msgFAILURE", nullptr, nullptr, nullptr);
    sink->sendMsg("requestbroker", "msgSUCCESS", nullptr, nullptr, nullptr);
    sink->sendWarning("requestbroker", "msgFAILURE", nullptr, nullptr, nullptr);
  }
  // Outside the scope the thread is the container's again and has no client.
  sink->printMsg(VEM_MSG_ERROR, "requestbroker", "msgCNTSTARTCT", nullptr, nullptr, nullptr);
  sink->sendMsg("requestbroker", "msgSUCCESS", nullptr, nullptr, nullptr);
  ASSERT_EQ(writer->endResponse(), 1);

  const brokertest::PeerConnection::Reply reply = connection->readReply();
  ASSERT_TRUE(reply.ended);
  ASSERT_EQ(reply.frames.size(), 3u);
  EXPECT_EQ(reply.frames[0].type, frame::kMessage);
  EXPECT_EQ(reply.frames[0].payload, "Success.");
  EXPECT_EQ(reply.frames[1].type, frame::kWarning);
  EXPECT_EQ(reply.frames[1].payload, "Failure.");
  EXPECT_EQ(reply.frames[2].type, frame::kEndOfReply);

  const std::string component = log("FEAT_2");
  const std::string container = log("Container");
  EXPECT_NE(component.find("Failure."), std::string::npos) << component;
  EXPECT_EQ(component.find("The container thread could not be started."), std::string::npos) << component;
  EXPECT_NE(container.find("The container thread could not be started."), std::string::npos) << container;
  EXPECT_EQ(container.find("Failure."), std::string::npos) << container;
}

}  // namespace
