// The container thread: the container's partner of the application server. Told by the
// monitor where the application server is, it registers the container there with its
// component files, then serves the application server's requests: start, stop, interrupt
// and reconnect service instances, stop them all, set the log levels and rotate the logs.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/AppServerRequest.h"
#include "requestbroker/ComponentFiles.h"
#include "requestbroker/ContainerCommands.h"
#include "requestbroker/ServiceInstance.h"
#include "requestbroker/VemServerController.h"

namespace requestbroker {

class ContainerLogs;
class ResourceBundles;

struct ContainerSetup {
  std::string containerId;
  std::string monitorHost;
  CVemUString etcDirectory;
  CVemUString extDirectory;
  CreateNetbridgeFn createLink = nullptr;
  // Both outlive the container thread.
  ContainerLogs* logs = nullptr;
  ResourceBundles* bundles = nullptr;
  VemRef<VemServerController> controller;
};

class ContainerThread final : public ServiceThreadDirectory {
 public:
  ContainerThread(ContainerCommands& commands, ContainerSetup setup);
  // Ends the thread: its wait on the application server is cut short, and every service
  // instance is discarded before it returns.
  ~ContainerThread();
  ContainerThread(const ContainerThread&) = delete;
  ContainerThread& operator=(const ContainerThread&) = delete;

  // False when the thread cannot be started.
  bool start();

  bool findServiceThread(std::thread::id thread, std::string& type, std::string& version) override;

 private:
  void run();
  // Serves one monitor command while the thread holds no link: registers for "CONNECT" and
  // "RESTORE".
  void serveUnlinked(const LinkCommand& command);
  // Waits for the monitor while the link is lost; false once the thread is to end.
  bool serveDisconnected();
  void registerContainer(const LinkCommand& command, CommandResult& result);
  void serveRequest(NetbridgeLink& link, const AppServerRequest& request);
  void startServers(const AppServerRequest::Item& item, std::string& answer);
  std::string stopError(const ServiceInstance& instance) const;

  std::shared_ptr<ServiceInstance> findInstance(const std::string& id);
  void removeInstance(const std::shared_ptr<ServiceInstance>& instance);
  // Stops the instances in list order up to the first failure, discarding each stopped one;
  // that failure's error item, or empty.
  std::string stopAllInstances();
  void discardAllInstances();
  void releaseLink();

  ContainerCommands& m_commands;
  const ContainerSetup m_setup;
  std::thread m_thread;
  std::atomic<bool> m_ending{false};
  // The monitor's STOP is answered once every instance is gone.
  bool m_stopAnswerPending = false;

  // The last command's application server and mode.
  LinkCommand m_linkCommand;
  std::vector<ComponentEntry> m_components;
  AppServerRequest m_request;

  // The link and the instance list are read by other threads: the link by the destructor
  // to cut its wait short, the list by service threads and the message sink.
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_finished = false;
  NetbridgeLink* m_link = nullptr;
  std::vector<std::shared_ptr<ServiceInstance>> m_instances;
};

}  // namespace requestbroker
