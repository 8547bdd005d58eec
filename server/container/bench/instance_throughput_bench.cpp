// Requests through service instances: one STARTSERVER's worth of 1, 4 or 16 instances of
// the test component, each on its own service thread and link, with one client thread per
// instance sending echo requests one after another, so that all instances serve at once.
// One iteration is a batch of requests from every client; items are requests answered.
#include <benchmark/benchmark.h>

#include <atomic>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestPeer.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ServiceInstance.h"

namespace {

using requestbroker::ServiceInstance;

struct Instances {
  std::vector<std::shared_ptr<ServiceInstance>> instances;
  std::vector<std::unique_ptr<brokertest::PeerConnection>> clients;
  ~Instances() {
    // A closed client ends the instance's link; discard then ends its thread.
    for (auto& client : clients) client->close();
    for (auto& instance : instances) instance->discard();
  }
};

// Starts `count` registered instances; false when one could not be started.
bool startInstances(int count, brokertest::PeerListener& appServer, Instances& out) {
  std::thread answering([&] {
    for (int i = 0; i < count; ++i) {
      std::unique_ptr<brokertest::PeerConnection> client = appServer.accept();
      if (!client || !client->answerRegistration(std::string("<OK/>"))) return;
      out.clients.push_back(std::move(client));
    }
  });
  bool started = true;
  for (int i = 0; i < count && started; ++i) {
    requestbroker::InstanceSetup setup{"BENCH",
                                       "",
                                       "bench" + std::to_string(i),
                                       "group",
                                       "bench",
                                       "127.0.0.1",
                                       requestbroker::unicodeText(VEM_BENCH_COMPONENT),
                                       CreateNetbridge};
    auto instance = ServiceInstance::create(std::move(setup));
    started = instance->load() && instance->initialise(nullptr, nullptr) && instance->start() &&
              instance->connect("127.0.0.1", std::to_string(appServer.port()), "CONNECT");
    out.instances.push_back(std::move(instance));
  }
  answering.join();
  return started && static_cast<int>(out.clients.size()) == count;
}

void BM_InstanceRequests(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  brokertest::PeerListener appServer;
  Instances running;
  if (!startInstances(count, appServer, running)) {
    state.SkipWithError("the instances could not be started");
    return;
  }
  brokertest::PeerRequest request;
  request.serviceName = "bench";
  request.text = "echo:<?xml version=\"1.0\" encoding=\"UTF-8\"?><KXML version=\"1.1\"><RESPONSE/></KXML>";
  const std::string frame = brokertest::encodeRequestFrame(request);
  constexpr int kBatch = 100;
  std::atomic<bool> answered{true};
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (auto& client : running.clients) {
      clients.emplace_back([&frame, &answered, connection = client.get()] {
        for (int i = 0; i < kBatch; ++i) {
          if (!connection->send(frame) || !connection->readReply().ended) {
            answered = false;
            return;
          }
        }
      });
    }
    for (std::thread& client : clients) client.join();
    if (!answered) {
      state.SkipWithError("a request was not answered");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count * kBatch);
}

BENCHMARK(BM_InstanceRequests)->Arg(1)->Arg(4)->Arg(16)->UseRealTime();

}  // namespace
