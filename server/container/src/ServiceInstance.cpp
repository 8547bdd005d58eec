// Service instances: the operations of the container thread and the service thread.
#include "requestbroker/ServiceInstance.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <utility>

#include "corekit/VemFrameworks.h"
#include "corekit/VemThreads.h"
#include "netbridge/NetbridgeText.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ComponentLibraryPath.h"
#include "requestbroker/ServiceThreadIdentity.h"
#include "requestbroker/VemRequestContext.h"

namespace requestbroker {
namespace {

bool is(const std::string& text, const char* keyword) { return strcasecmp(text.c_str(), keyword) == 0; }

void logError(const std::string& text) { printMsg(VEM_MSG_ERROR, unicodeText(text)); }

// The error a component's own services would answer, with where it happened.
std::string kxmlError(const std::string& text) {
  CVemUString machine;
  getCompName(machine);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KXML version=\"1.1\">\r\n<RESPONSE>\r\n<ERROR machine=\"" +
         xmlEscaped(utf8Text(machine)) + "\" processid=\"" + std::to_string(getProcessID()) + "\" threadid=\"" +
         std::to_string(getThreadID()) + "\">" + xmlEscaped(text) + "</ERROR>\r\n</RESPONSE>\r\n</KXML>\r\n";
}

}  // namespace

std::shared_ptr<ServiceInstance> ServiceInstance::create(InstanceSetup setup) {
  return std::shared_ptr<ServiceInstance>(new ServiceInstance(std::move(setup)));
}

ServiceInstance::ServiceInstance(InstanceSetup setup)
    : m_setup(std::move(setup)), m_interrupt(new VemInterruptFlag()) {}

// The component goes before its library; a thread still running holds a reference to the
// instance, so none runs here.
ServiceInstance::~ServiceInstance() {
  if (m_thread.joinable()) m_thread.detach();
  releaseLink();
  m_writer.reset();
  m_component.reset();
  m_library.freeLib();
}

std::string ServiceInstance::describe(const char* suffix) const {
  std::string text = m_setup.type;
  if (!m_setup.version.empty()) text += " version " + m_setup.version;
  return text + suffix;
}

void ServiceInstance::fail(const std::string& text) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_errorText = text;
}

std::string ServiceInstance::errorText() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_errorText;
}

std::string ServiceInstance::state() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state;
}

std::thread::id ServiceInstance::threadId() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_threadId;
}

VemRef<VemResponseWriter> ServiceInstance::currentWriter() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_writer;
}

bool ServiceInstance::load() {
  const std::string path = utf8Text(m_setup.libraryPath);
  CVemUString libraryPath(m_setup.libraryPath);
  if (!m_library.loadLib(libraryPath)) {
    fail("library can not be loaded : " + path);
    return false;
  }
  if (!moduleIsFile(m_library.handle(), m_setup.libraryPath)) {
    m_library.freeLib();
    fail("library of the same name is loaded from another directory : " + path);
    return false;
  }
  auto factory = reinterpret_cast<VemComponentFactory>(m_library.getProcAddr(VEM_COMPONENT_FACTORY_NAME));
  if (!factory) {
    fail("library entry point not found : " + path);
    return false;
  }
  IVemServerComponent* component = nullptr;
  try {
    component = factory();
  } catch (...) {
    component = nullptr;
  }
  if (!component) {
    fail(describe(" can not be created"));
    return false;
  }
  m_component.reset(component);
  fail(std::string());
  return true;
}

// An exception from init counts as a failed initialisation.
bool ServiceInstance::initialise(IVemServerController* controller, IVemComponentProperties* properties) {
  int ready = 0;
  try {
    ready = m_component ? m_component->init(controller, properties) : 0;
  } catch (...) {
    ready = 0;
  }
  fail(ready ? std::string() : describe(" initialization failed"));
  return ready != 0;
}

bool ServiceInstance::start() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_threadRuns) {
      m_errorText = describe(" thread is already started");
      return false;
    }
    m_finished = false;
    m_ending = false;
    m_threadRuns = true;
  }
  try {
    m_thread = std::thread([self = shared_from_this()] { self->run(); });
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_threadRuns = false;
    m_errorText = describe(" thread can not be started");
    return false;
  }
  fail(std::string());
  return true;
}

bool ServiceInstance::sendCommand(const std::string& text, bool wait) {
  std::unique_lock<std::mutex> guard(m_lock);
  m_command = Command{text, wait};
  m_commandPending = true;
  m_done = false;
  m_changed.notify_all();
  if (!wait) return true;
  m_changed.wait(guard, [this] { return m_done || m_finished; });
  const bool result = m_done && m_doneResult;
  m_done = false;
  return result;
}

bool ServiceInstance::nextCommand(Command& command) {
  std::unique_lock<std::mutex> guard(m_lock);
  m_changed.wait(guard, [this] { return m_commandPending || m_ending; });
  if (m_ending) return false;
  m_commandPending = false;
  command = m_command;
  return true;
}

// Done reaches only a sender that waits: a done left for nobody would let the next waiting
// operation return before the thread has served it.
void ServiceInstance::finishCommand(const Command& command, bool result) {
  if (!command.waited) return;
  std::lock_guard<std::mutex> guard(m_lock);
  m_done = true;
  m_doneResult = result;
  m_changed.notify_all();
}

void ServiceInstance::setState(const char* state) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_state = state;
}

bool ServiceInstance::connect(const std::string& host, const std::string& port, const std::string& mode) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_threadRuns) {
      m_errorText = describe(" thread is not started yet");
      return false;
    }
    m_host = host;
    m_port = port;
  }
  return sendCommand(mode, true);
}

bool ServiceInstance::stop() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_threadRuns) {
      m_errorText = describe(" thread is not started yet");
      return false;
    }
    if (m_state != kStateDisconnected) {
      m_errorText = describe(" thread is still connected");
      return false;
    }
  }
  sendCommand("STOP", true);
  std::unique_lock<std::mutex> guard(m_lock);
  if (!m_finished) return false;
  guard.unlock();
  if (m_thread.joinable()) m_thread.join();
  guard.lock();
  m_threadRuns = false;
  return !m_registrationFailed;
}

void ServiceInstance::interrupt() {
  m_interrupt->post();
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_link) m_link->interrupt();
}

bool ServiceInstance::reconnect(const std::string& host, const std::string& port) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_host = host;
    m_port = port;
  }
  return sendCommand("RECONNECT", false);
}

// The thread may be about to wait on its link: an interrupt that comes just before the wait
// begins goes unnoticed, so the link is interrupted again until the thread has ended or the
// wait runs out.
void ServiceInstance::discard(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> guard(m_lock);
  if (!m_threadRuns) return;
  m_ending = true;
  m_changed.notify_all();
  guard.unlock();
  m_interrupt->post();
  guard.lock();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!m_finished && std::chrono::steady_clock::now() < deadline) {
    if (m_link) m_link->interrupt();
    m_changed.wait_for(guard, std::chrono::milliseconds(50));
  }
  const bool finished = m_finished;
  m_threadRuns = false;
  guard.unlock();
  if (finished) {
    m_thread.join();
    return;
  }
  // The thread holds its own reference to the instance: detached, it keeps the component
  // and the library alive until it ends.
  m_thread.detach();
  logError(describe(" thread did not end; its instance stays loaded until it does"));
}

void ServiceInstance::releaseLink() {
  NetbridgeLink* link = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    link = std::exchange(m_link, nullptr);
  }
  if (link) link->release();
}

bool ServiceInstance::registerWithAppServer(const std::string& mode) {
  releaseLink();
  std::string host;
  std::string port;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    host = m_host;
    port = m_port;
  }
  NetbridgeLink* link = m_setup.createLink(host.c_str(), std::atoi(port.c_str()));
  if (!link || !link->connect()) {
    if (link) link->release();
    std::lock_guard<std::mutex> guard(m_lock);
    m_registrationFailed = true;
    m_errorText = describe(" can not connect with AppServer");
    return false;
  }
  const std::string message = "<REGSERVER type=\"" + xmlEscaped(m_setup.type) + "\" id=\"" + xmlEscaped(m_setup.id) +
                              "\" servicegroup=\"" + xmlEscaped(m_setup.serviceGroup) + "\" container=\"" +
                              xmlEscaped(m_setup.containerId) + "\" monitor=\"" + xmlEscaped(m_setup.monitorHost) +
                              "\" mode=\"" + xmlEscaped(mode) + "\" />\r\n";
  bool accepted = false;
  {
    NetbridgeText answer(*link, link->sendAndReceive(message.c_str()));
    accepted = answer.get() && std::strcmp(answer.get(), "<OK/>") == 0;
  }
  std::lock_guard<std::mutex> guard(m_lock);
  m_registrationFailed = !accepted;
  if (!accepted) {
    link->release();
    m_errorText = describe(" can not register with AppServer");
    return false;
  }
  m_link = link;
  m_errorText.clear();
  return true;
}

void ServiceInstance::run() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_threadId = std::this_thread::get_id();
  }
  // The messages of this thread go to the logs of its component type and version.
  ServiceThreadIdentity identity{unicodeText(m_setup.type), unicodeText(m_setup.version), nullptr};
  ServiceThreadScope scope(identity);
  try {
    m_component->threadStart(m_interrupt.get());
  } catch (...) {
    logError(describe(" thread start failed with an exception"));
  }
  VemRef<VemRequestContext> context(new VemRequestContext());
  identity.writer = context->writer();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_writer = VemRef<VemResponseWriter>::share(context->writer());
  }
  // A registration replaces the link: the writer lets go of the old one first.
  const auto registerAnew = [&](const std::string& mode) {
    context->writer()->setLink(nullptr);
    return registerWithAppServer(mode);
  };
  Command stopCommand;
  Command command;
  for (;;) {
    NetbridgeLink* link = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_ending) break;
      link = m_link;
    }
    if (!link) {
      setState(kStateNotLinked);
      if (!nextCommand(command)) break;
      // Nothing else can be served without a link: the command is dropped.
      const bool registered =
          (is(command.text, "CONNECT") || is(command.text, "RESTORE")) && registerAnew(command.text);
      finishCommand(command, registered);
      continue;
    }
    if (!link->isConnected()) {
      setState(kStateDisconnected);
      if (!nextCommand(command)) break;
      if (is(command.text, "STOP")) {
        stopCommand = command;
        break;
      }
      if (is(command.text, "RECONNECT")) {
        finishCommand(command, registerAnew(command.text));
        continue;
      }
      finishCommand(command, false);
      continue;
    }
    setState(kStateWaitingForName);
    if (!context->takeFields(*link)) continue;
    setState(kStateWaitingForRequest);
    if (!context->takeRequestText(*link)) continue;
    setState(kStateProcessing);
    serve(*link, *context);
    context->finishRequest();
  }
  try {
    m_component->threadStop();
  } catch (...) {
    logError(describe(" thread stop failed with an exception"));
  }
  identity.writer = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_writer.reset();
  }
  // The request text belongs to the link: the context lets go of it before the link goes.
  context->finishRequest();
  context.reset();
  std::lock_guard<std::mutex> guard(m_lock);
  m_finished = true;
  if (stopCommand.waited) {
    m_done = true;
    m_doneResult = true;
  }
  m_changed.notify_all();
}

// A component that throws or leaves its reply open does not take the container with it:
// the container ends the reply itself, and the thread goes on with the next request.
void ServiceInstance::serve(NetbridgeLink& link, VemRequestContext& context) {
  std::string fault;
  try {
    m_component->processRequest(&context);
  } catch (int value) {
    fault = "the request handler threw the value " + std::to_string(value);
  } catch (const std::exception& e) {
    fault = std::string("the request handler threw an exception: ") + e.what();
  } catch (...) {
    fault = "the request handler threw an unknown exception";
  }
  VemResponseWriter& writer = *context.writer();
  if (fault.empty() && writer.ended()) return;
  if (fault.empty()) fault = "the request handler returned without ending its response";
  const std::string text = describe(" instance ") + m_setup.id + ": " + fault;
  logError(text);
  writer.discardBuffer();
  if (!writer.sentAny())
    writer.write(kxmlError(text).c_str());
  else
    writer.sendMessage(text.c_str());
  writer.endResponse();
}

}  // namespace requestbroker
