// Which threads the server controller opens workspaces for: the checks made before any
// definition is looked at.
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include <string>
#include <thread>
#include <vector>

#include "corekit/VemRef.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/VemServerController.h"
#include "vemtest/TempDir.h"

using requestbroker::ComponentEntry;
using requestbroker::VemServerController;

namespace {

// Answers for one thread, as the container thread answers for its instances' threads.
class OneServiceThread : public requestbroker::ServiceThreadDirectory {
 public:
  bool findServiceThread(std::thread::id thread, std::string& type, std::string& version) override {
    if (thread != serviceThread) return false;
    type = "TEST";
    version = "1";
    return true;
  }
  std::thread::id serviceThread;
};

class ServerController : public ::testing::Test {
 protected:
  void SetUp() override {
    xercesc::DOMImplementation* dom = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
    document = dom->createDocument(nullptr, u"WORKSPACE", nullptr);
    controller->setServiceThreads(&directory);
  }
  void TearDown() override { document->release(); }

  // What openDataWorkspace answers on a thread of its own that the directory names, or not.
  bool opensOnAServiceThread(bool named) {
    bool opened = true;
    std::thread caller([&] {
      if (named) directory.serviceThread = std::this_thread::get_id();
      opened = controller->openDataWorkspace(CVemUString("tag"), document->getDocumentElement()) != nullptr;
    });
    caller.join();
    return opened;
  }
  std::string sharing() const {
    return requestbroker::utf8Text(CVemUString(document->getDocumentElement()->getAttribute(u"connectionsharing")));
  }

  vemtest::TempDir etc;
  VemRef<VemServerController> controller{new VemServerController(requestbroker::unicodeText(etc.path().string()),
                                                                 requestbroker::unicodeText(etc / "ext"))};
  OneServiceThread directory;
  xercesc::DOMDocument* document = nullptr;
};

TEST_F(ServerController, RefusesTheContainerThreadAndThreadsOfNoInstance) {
  directory.serviceThread = std::this_thread::get_id();
  EXPECT_EQ(controller->openDataWorkspace(CVemUString("tag"), document->getDocumentElement()), nullptr)
      << "the thread that made the controller stands for the container thread until that runs";
  EXPECT_FALSE(opensOnAServiceThread(false));
  EXPECT_EQ(sharing(), "");
}

// The instance's component must be in the table; its sharing value is set before the tag is
// looked up, so an unknown tag leaves it on the element.
TEST_F(ServerController, SetsTheComponentsConnectionSharingBeforeLookingForTheTag) {
  EXPECT_FALSE(opensOnAServiceThread(true));
  EXPECT_EQ(sharing(), "");
  std::vector<ComponentEntry> components(2);
  components[0].type = "OTHER";
  components[1].type = "test";
  components[1].version = "1";
  components[1].connectionSharing = 4;
  controller->setComponents(components);
  EXPECT_FALSE(opensOnAServiceThread(true));
  EXPECT_EQ(sharing(), "4");
  controller->setServiceThreads(nullptr);
  document->getDocumentElement()->removeAttribute(u"connectionsharing");
  EXPECT_FALSE(opensOnAServiceThread(true));
  EXPECT_EQ(sharing(), "") << "no directory: the container thread has ended";
  EXPECT_EQ(controller->openDataWorkspace(CVemUString("tag"), document), nullptr) << "not an element";
}

}  // namespace
