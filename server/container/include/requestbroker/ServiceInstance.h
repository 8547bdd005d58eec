// A service instance: one component object of a loaded component library, run on a service
// thread of its own with its own link to the application server. The container thread
// creates, loads, initialises, starts, connects, stops, interrupts, reconnects and discards
// it; the service thread registers with the application server and hands each request to
// the component.
#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "corekit/CVemUString.h"
#include "corekit/IVemServerComponent.h"
#include "corekit/VemRef.h"
#include "corekit/VemSharedLib.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/VemInterruptFlag.h"
#include "requestbroker/VemResponseWriter.h"

class IVemComponentProperties;
class IVemServerController;

namespace requestbroker {

class VemRequestContext;

struct InstanceSetup {
  std::string type;
  std::string version;
  std::string id;
  std::string serviceGroup;
  std::string containerId;
  std::string monitorHost;
  // The component library, already checked to lie inside the container's ext directory.
  CVemUString libraryPath;
  CreateNetbridgeFn createLink = nullptr;
};

// The thread states, as the stop operation tests them.
constexpr char kStateNotLinked[] = "Not linked yet";
constexpr char kStateDisconnected[] = "Disconnected";
constexpr char kStateWaitingForName[] = "Waiting for ServiceName";
constexpr char kStateWaitingForRequest[] = "Waiting for Request";
constexpr char kStateProcessing[] = "Processing the Request...";

// Held through shared pointers: the service thread keeps its own, so that a thread that does
// not end when its instance is discarded keeps the instance, its component and its library
// alive instead of running on freed memory.
class ServiceInstance : public std::enable_shared_from_this<ServiceInstance> {
 public:
  // How long discard waits for the service thread to end.
  static constexpr std::chrono::milliseconds kStopWait{10000};

  static std::shared_ptr<ServiceInstance> create(InstanceSetup setup);
  ~ServiceInstance();
  ServiceInstance(const ServiceInstance&) = delete;
  ServiceInstance& operator=(const ServiceInstance&) = delete;

  // Each operation answers false with the reason in errorText(); success empties it.
  bool load();
  bool initialise(IVemServerController* controller, IVemComponentProperties* properties);
  bool start();
  // Registers with the application server at `host` and `port`, `mode` being the command
  // the thread receives ("CONNECT" or "RESTORE"); waits for the thread's answer.
  bool connect(const std::string& host, const std::string& port, const std::string& mode);
  // Only a thread whose link was lost stops; waits for it to end.
  bool stop();
  // Posts the interrupt flag and abandons the request in progress on the link.
  void interrupt();
  // Tells a disconnected thread to register again with the application server at `host`
  // and `port`; does not wait.
  bool reconnect(const std::string& host, const std::string& port);
  // Ends a thread that still runs (closing its wait on the link), waiting at most `wait`; a
  // thread that has not ended by then keeps the instance alive until it does.
  void discard(std::chrono::milliseconds wait = kStopWait);

  const std::string& id() const { return m_setup.id; }
  const std::string& type() const { return m_setup.type; }
  const std::string& version() const { return m_setup.version; }
  std::string errorText() const;
  std::string state() const;
  std::thread::id threadId() const;
  // The writer of the request in progress on this thread, for messages sent to its client.
  VemRef<VemResponseWriter> currentWriter() const;

 private:
  explicit ServiceInstance(InstanceSetup setup);

  struct Command {
    std::string text;
    bool waited = false;  // the sender waits for done
  };

  // "<type>[ version <version>]<suffix>"
  std::string describe(const char* suffix) const;
  void fail(const std::string& text);
  // Hands the command to the thread; with `wait`, blocks until it is served: its result.
  bool sendCommand(const std::string& text, bool wait);
  // Called by the thread: the next command, or false once the instance is being discarded.
  bool nextCommand(Command& command);
  void finishCommand(const Command& command, bool result);
  void setState(const char* state);

  void run();
  void serve(NetbridgeLink& link, VemRequestContext& context);
  // Registers with `mode` as the command the application server is told.
  bool registerWithAppServer(const std::string& mode);
  void releaseLink();

  const InstanceSetup m_setup;
  VemSharedLib m_library;
  VemRef<IVemServerComponent> m_component;
  VemRef<VemInterruptFlag> m_interrupt;
  std::thread m_thread;

  mutable std::mutex m_lock;
  std::condition_variable m_changed;
  // Guarded by m_lock: what the two threads share.
  std::string m_errorText;
  std::string m_state;
  std::string m_host;
  std::string m_port;
  Command m_command;
  bool m_commandPending = false;
  bool m_done = false;
  bool m_doneResult = false;
  bool m_ending = false;
  bool m_finished = false;
  bool m_threadRuns = false;
  bool m_registrationFailed = false;
  std::thread::id m_threadId;
  VemRef<VemResponseWriter> m_writer;
  // Used by the service thread; replaced and released under m_lock so that interrupt never
  // reaches a freed link.
  NetbridgeLink* m_link = nullptr;
};

}  // namespace requestbroker
