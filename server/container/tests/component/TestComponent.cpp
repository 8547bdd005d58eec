// The service component of the container's process tests. What it does with a request
// depends on the request text:
//   "echo:<text>"  answers <text>
//   "throw-int"    throws the int 555555 (the writer's "client gone" value)
//   "throw-std"    throws a standard exception after writing part of an answer
//   "no-end"       writes part of an answer and returns without ending it
//   "wait"         waits until its instance is interrupted (at most 10 s); the interrupt
//                  abandons the reply, so what the flag answered is kept for "last-wait"
//   "last-wait"    answers "<first> <second>": the flag that ended the last wait and the
//                  flag read once more after it
//   "sleep:<ms>"   sleeps that long, deaf to interrupts, then answers "slept"
//   "throw-late"   sends more than the writer buffers, then throws the int 555555
//   "locale"       answers the locale the context gives: "language|country|variant"
//   "parameter"    answers the value of its component parameter "greeting"
//   "workspace:<tag>[:<name>]"
//                  opens a data workspace of the tag through the container for an element
//                  WORKSPACE (with "name" when given, and a stale "connectiontimeout" the
//                  container must replace): answers the workspace's name, or "null"
//   "init-workspace" answers what the same call made in init gave for the tag of the
//                  component parameter "inittag": "null" or the workspace's name
// init fails when the component parameter "init" is "fail", throws when it is "throw", and
// fails for every component after the first when "single" is "true". With the parameter
// "thread" set to "throw", thread start and thread stop throw.
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "corekit/CVemUString.h"
#include "corekit/IVemComponentProperties.h"
#include "corekit/IVemInterruptFlag.h"
#include "corekit/IVemRequestContext.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/IVemResponseWriter.h"
#include "corekit/IVemServerComponent.h"
#include "corekit/IVemServerController.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "dataobjects/IVemWorkspace.h"

namespace {

std::atomic<int> g_initialised{0};

std::string utf8(const CVemUString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string parameter(IVemComponentProperties* properties, const char16_t* name) {
  CVemUString value;
  if (!properties || !properties->getValue(CVemUString(name), value)) return std::string();
  return utf8(value);
}

// The workspace the controller opens for `tag`: its name, or "null".
std::string openWorkspace(IVemServerController* controller, const std::string& tag, const std::string& name) {
  xercesc::DOMImplementation* dom = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  xercesc::DOMDocument* document = dom->createDocument(nullptr, u"WORKSPACE", nullptr);
  xercesc::DOMElement* element = document->getDocumentElement();
  element->setAttribute(u"connectiontimeout", u"stale");
  if (!name.empty()) element->setAttribute(u"name", CVemUString(name.c_str(), "UTF-8").getTerminatedBuffer());
  VemRef<IVemWorkspace> workspace(controller->openDataWorkspace(CVemUString(tag.c_str(), "UTF-8"), element));
  document->release();
  return workspace ? utf8(workspace->getName()) : std::string("null");
}

class TestComponent final : public IVemServerComponent {
  VEM_REFCOUNT_IMPL
 public:
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }

  int init(IVemServerController* controller, IVemComponentProperties* properties) override {
    if (parameter(properties, u"init") == "fail") return 0;
    if (parameter(properties, u"init") == "throw") throw std::runtime_error("init broke");
    m_throwOnThread = parameter(properties, u"thread") == "throw";
    if (parameter(properties, u"single") == "true" && g_initialised.fetch_add(1) > 0) return 0;
    m_greeting = parameter(properties, u"greeting");
    m_controller = VemRef<IVemServerController>::share(controller);
    const std::string initTag = parameter(properties, u"inittag");
    if (!initTag.empty()) m_initWorkspace = openWorkspace(controller, initTag, std::string());
    return 1;
  }

  int threadStart(IVemInterruptFlag* interrupt) override {
    m_interrupt = VemRef<IVemInterruptFlag>::share(interrupt);
    if (m_throwOnThread) throw 7;
    return 1;
  }

  int threadStop() override {
    m_interrupt.reset();
    if (m_throwOnThread) throw std::logic_error("thread stop broke");
    return 1;
  }

  int processRequest(IVemRequestContext* context) override {
    VemRef<IVemRequestReader> reader(context->getReader());
    VemRef<IVemResponseWriter> writer(context->getWriter());
    const std::string request = reader->getRequestText();
    if (request.rfind("echo:", 0) == 0) {
      writer->write(request.substr(5).c_str());
    } else if (request == "throw-int") {
      throw 555555;
    } else if (request == "throw-std") {
      writer->write("part of an answer");
      throw std::runtime_error("the test component broke");
    } else if (request == "no-end") {
      writer->write("part of an answer");
      return 1;
    } else if (request == "wait") {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      int first = 0;
      while (!(first = m_interrupt->isInterrupted()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      m_lastWait = std::to_string(first) + " " + std::to_string(m_interrupt->isInterrupted());
      writer->write("waited");
    } else if (request.rfind("sleep:", 0) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(request.substr(6))));
      writer->write("slept");
    } else if (request == "last-wait") {
      writer->write(m_lastWait.c_str());
    } else if (request == "throw-late") {
      writer->write(std::string(20000, 'x').c_str());
      throw 555555;
    } else if (request == "locale") {
      CVemUString language, country, variant;
      context->getLocale(language, country, variant);
      writer->write((utf8(language) + "|" + utf8(country) + "|" + utf8(variant)).c_str());
    } else if (request.rfind("workspace:", 0) == 0) {
      const std::string rest = request.substr(10);
      const size_t colon = rest.find(':');
      writer->write(openWorkspace(m_controller.get(), rest.substr(0, colon),
                                  colon == std::string::npos ? std::string() : rest.substr(colon + 1))
                        .c_str());
    } else if (request == "init-workspace") {
      writer->write(m_initWorkspace.c_str());
    } else if (request == "parameter") {
      writer->write(m_greeting.c_str());
    } else {
      writer->write("unknown test request");
    }
    writer->endResponse();
    return 1;
  }

 private:
  ~TestComponent() override = default;
  std::string m_greeting;
  std::string m_lastWait;
  std::string m_initWorkspace;
  VemRef<IVemServerController> m_controller;
  bool m_throwOnThread = false;
  VemRef<IVemInterruptFlag> m_interrupt;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IVemServerComponent* createVEMServerComponent() {
  return new TestComponent();
}
