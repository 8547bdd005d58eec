// The container thread: registration with the application server and its requests.
#include "requestbroker/ContainerThread.h"

#include <strings.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "corekit/VemFrameworks.h"
#include "netbridge/NetbridgeText.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ComponentLibraryPath.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ResourceBundles.h"

namespace requestbroker {
namespace {

constexpr char kBundle[] = "requestbroker";
constexpr char kOkItem[] = "<OK/>\r\n";

// Every instance id of the process is the container ID followed by this counter.
std::atomic<unsigned> g_instanceCounter{0};

bool is(const std::string& text, const char* keyword) { return strcasecmp(text.c_str(), keyword) == 0; }

void logError(const std::string& text) { printMsg(VEM_MSG_ERROR, unicodeText(text)); }

void logWithId(const char* key, const std::string& id) {
  const icu::Formattable argument(unicodeText(id));
  printMsg(VEM_MSG_INFO1, kBundle, key, &argument);
}

std::string itemError(int code, int started, const std::string& text) {
  return "<ERROR code=\"" + std::to_string(code) + "\" numthreads=\"" + std::to_string(started) + "\" >" +
         xmlEscaped(text) + "</ERROR>\r\n";
}

std::string noInstanceError(const std::string& id) {
  return "<ERROR code=\"1\" >" + xmlEscaped("no service instance with id \"" + id + "\"") + "</ERROR>\r\n";
}

}  // namespace

ContainerThread::ContainerThread(ContainerCommands& commands, ContainerSetup setup)
    : m_commands(commands), m_setup(std::move(setup)) {}

// The thread may be waiting for a request of the application server: the wait is
// interrupted until the thread sees that it is to end (an interrupt that comes just before
// the wait begins would go unnoticed).
ContainerThread::~ContainerThread() {
  // The controller outlives this object (components hold it): from here on it finds no
  // service thread, and the instances still ending open no workspace.
  m_setup.controller->setServiceThreads(nullptr);
  if (!m_thread.joinable()) return;
  m_ending = true;
  m_commands.close();
  std::unique_lock<std::mutex> guard(m_lock);
  while (!m_finished) {
    if (m_link) m_link->interrupt();
    m_changed.wait_for(guard, std::chrono::milliseconds(50));
  }
  guard.unlock();
  m_thread.join();
}

bool ContainerThread::start() {
  m_setup.controller->setServiceThreads(this);
  try {
    m_thread = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ContainerThread::run() {
  m_setup.controller->setContainerThread(std::this_thread::get_id());
  for (;;) {
    if (m_ending) break;
    NetbridgeLink* link = nullptr;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      link = m_link;
    }
    if (!link) {
      LinkCommand command;
      if (!m_commands.next(command)) break;
      serveUnlinked(command);
      continue;
    }
    if (!link->isConnected()) {
      if (!serveDisconnected()) break;
      continue;
    }
    {
      NetbridgeText name(*link, link->readServiceName());
      if (!name.get()) continue;
    }
    {
      NetbridgeText text(*link, link->readRequest());
      if (!text.get()) continue;
      m_request.parse(text.get(), std::strlen(text.get()));
    }
    serveRequest(*link, m_request);
  }
  stopAllInstances();
  discardAllInstances();
  releaseLink();
  if (m_stopAnswerPending) m_commands.complete(CommandResult{"0", ""});
  // Later commands of the monitor are answered at once: nobody is left to serve them.
  m_commands.close();
  std::lock_guard<std::mutex> guard(m_lock);
  m_finished = true;
  m_changed.notify_all();
}

void ContainerThread::serveUnlinked(const LinkCommand& command) {
  CommandResult result{"0", ""};
  if (is(command.mode, "CONNECT") || is(command.mode, "RESTORE")) registerContainer(command, result);
  m_commands.complete(result);
}

bool ContainerThread::serveDisconnected() {
  LinkCommand command;
  if (!m_commands.next(command)) return false;
  if (is(command.mode, "STOP")) {
    m_stopAnswerPending = true;
    return false;
  }
  if (!is(command.mode, "RECONNECT")) {
    m_commands.complete(CommandResult{"1", "Container is disconnected from AppServer"});
    return true;
  }
  CommandResult result{"0", ""};
  registerContainer(command, result);
  std::vector<std::shared_ptr<ServiceInstance>> instances;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    instances = m_instances;
  }
  for (const auto& instance : instances) instance->reconnect(m_linkCommand.host, m_linkCommand.port);
  m_commands.complete(result);
  return true;
}

void ContainerThread::releaseLink() {
  NetbridgeLink* link = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    link = std::exchange(m_link, nullptr);
  }
  if (link) link->release();
}

void ContainerThread::registerContainer(const LinkCommand& command, CommandResult& result) {
  releaseLink();
  m_linkCommand = command;
  NetbridgeLink* link = m_setup.createLink(m_linkCommand.host.c_str(), std::atoi(m_linkCommand.port.c_str()));
  if (!link || !link->connect()) {
    if (link) link->release();
    result = CommandResult{"1", "Container can not connect with AppServer"};
    return;
  }
  ComponentFiles files = readComponentFiles(m_setup.etcDirectory);
  for (const auto& bundle : files.bundles) m_setup.bundles->registerBundle(bundle.first, bundle.second);
  m_components = std::move(files.entries);
  m_setup.controller->setComponents(m_components);
  std::string message = "<REGCONTAINER name=\"" + xmlEscaped(m_setup.containerId) + "\" monitor=\"" +
                        xmlEscaped(m_setup.monitorHost) + "\" mode=\"" + xmlEscaped(m_linkCommand.mode) + "\"";
  if (!m_linkCommand.singleThreaded.empty())
    message += " singlethreadedserver=\"" + xmlEscaped(m_linkCommand.singleThreaded) + "\"";
  message += ">\r\n" + files.registrationLines + "</REGCONTAINER>\r\n";
  bool accepted = false;
  {
    NetbridgeText answer(*link, link->sendAndReceive(message.c_str()));
    accepted = answer.get() && std::strcmp(answer.get(), "<OK/>") == 0;
  }
  // Accepted or refused, the registration connected: the definitions of etc are read.
  m_setup.controller->readDataWorkspaces();
  if (!accepted) {
    link->release();
    result = CommandResult{"1", "Container can not register with AppServer"};
    return;
  }
  std::lock_guard<std::mutex> guard(m_lock);
  m_link = link;
  result = CommandResult{"0", "<OK/>"};
}

void ContainerThread::serveRequest(NetbridgeLink& link, const AppServerRequest& request) {
  std::string answer;
  switch (request.kind()) {
    case AppServerRequest::kRequests:
      answer = "<RESPONSES>\r\n";
      for (const AppServerRequest::Item& item : request.items()) {
        if (item.kind == AppServerRequest::kStartServer) {
          startServers(item, answer);
          continue;
        }
        const std::shared_ptr<ServiceInstance> instance = findInstance(item.id);
        if (!instance) {
          answer += noInstanceError(item.id);
          continue;
        }
        if (item.kind == AppServerRequest::kStopServer) {
          if (instance->stop()) {
            answer += kOkItem;
            removeInstance(instance);
            instance->discard();
          } else {
            answer += stopError(*instance);
          }
        } else if (item.kind == AppServerRequest::kInterruptServerComponent) {
          logWithId("msgINTERRUPT", item.id);
          instance->interrupt();
          answer += kOkItem;
        } else {
          logWithId("msgRECONNECT", item.id);
          instance->reconnect(m_linkCommand.host, m_linkCommand.port);
          answer += kOkItem;
        }
      }
      answer += "</RESPONSES>\r\n";
      break;
    case AppServerRequest::kStopAllServers: {
      const std::string error = stopAllInstances();
      answer = error.empty() ? kOkItem : error;
      break;
    }
    // The logs change before the answer goes out, so that once the application server has
    // it every message written after is under the new levels or in the new file.
    case AppServerRequest::kSetLogs:
      if (!request.errorText().empty()) logError(request.errorText());
      m_setup.logs->setAllLevels(request.levelValue() == 127);
      answer = "<OK/>";
      break;
    case AppServerRequest::kCycleLogs:
      m_setup.logs->rotateAll();
      answer = "<OK/>";
      break;
    case AppServerRequest::kNone:
      if (!request.errorText().empty()) logError(request.errorText());
      answer = "<ERROR code=\"1\">unknown request</ERROR>\r\n";
      break;
  }
  link.writeReply(answer.c_str());
  link.endReply();
}

void ContainerThread::startServers(const AppServerRequest::Item& item, std::string& answer) {
  const int count = std::atoi(item.numThreads.c_str());
  if (count <= 0) return;
  const VemRef<VemComponentProperties> properties = findComponent(m_components, item.type, item.version);
  int code = 0;
  int started = 0;
  std::string errorText;
  const auto failed = [&](int failureCode, const std::string& text) {
    logError(text);
    if (code != 0) return;
    code = failureCode;
    errorText = text;
  };
  CVemUString libraryPath;
  std::string pathError;
  const bool inside = resolveComponentLibrary(m_setup.extDirectory, unicodeText(item.exe), libraryPath, pathError);
  for (int i = 0; i < count; ++i) {
    // The name leaves ext or names no file there: nothing is loaded.
    if (!inside) {
      failed(1, pathError);
      continue;
    }
    InstanceSetup setup{
        item.type,         item.version,        m_setup.containerId + std::to_string(g_instanceCounter++),
        item.serviceGroup, m_setup.containerId, m_setup.monitorHost,
        libraryPath,       m_setup.createLink};
    std::shared_ptr<ServiceInstance> instance;
    try {
      instance = ServiceInstance::create(std::move(setup));
    } catch (const std::bad_alloc&) {
      failed(123, item.type + " component can not be instantiated");
      continue;
    }
    if (!instance->load() || !instance->initialise(m_setup.controller.get(), properties.get())) {
      failed(1, instance->errorText());
      instance->discard();
      continue;
    }
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_instances.push_back(instance);
    }
    if (!instance->start() || !instance->connect(m_linkCommand.host, m_linkCommand.port, item.mode)) {
      failed(1, instance->errorText());
      removeInstance(instance);
      instance->discard();
      continue;
    }
    ++started;
  }
  answer += code == 0 ? std::string(kOkItem) : itemError(code, started, errorText);
}

// The instance's text goes into the item escaped: it carries the component's type and
// version as the application server sent them.
std::string ContainerThread::stopError(const ServiceInstance& instance) const {
  return "<ERROR code=\"1\" > \"" + xmlEscaped(instance.errorText()) + "\" </ERROR>\r\n";
}

bool ContainerThread::findServiceThread(std::thread::id thread, std::string& type, std::string& version) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const auto& instance : m_instances) {
    if (instance->threadId() == thread) {
      type = instance->type();
      version = instance->version();
      return true;
    }
  }
  return false;
}

std::shared_ptr<ServiceInstance> ContainerThread::findInstance(const std::string& id) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const auto& instance : m_instances)
    if (strcasecmp(instance->id().c_str(), id.c_str()) == 0) return instance;
  return nullptr;
}

void ContainerThread::removeInstance(const std::shared_ptr<ServiceInstance>& instance) {
  std::lock_guard<std::mutex> guard(m_lock);
  for (auto it = m_instances.begin(); it != m_instances.end(); ++it) {
    if (*it == instance) {
      m_instances.erase(it);
      return;
    }
  }
}

std::string ContainerThread::stopAllInstances() {
  std::vector<std::shared_ptr<ServiceInstance>> instances;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    instances = m_instances;
  }
  for (const auto& instance : instances) {
    if (!instance->stop()) return stopError(*instance);
    removeInstance(instance);
    instance->discard();
  }
  return std::string();
}

void ContainerThread::discardAllInstances() {
  std::vector<std::shared_ptr<ServiceInstance>> instances;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    instances.swap(m_instances);
  }
  for (const auto& instance : instances) instance->discard();
}

}  // namespace requestbroker
