// Request round trips over loopback: the peer sends a request, a service thread takes it
// into its request context, writes a short answer through the response writer and ends
// it, and the peer reads the reply. One link per benchmark thread: 1, 4 and 16 at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "TestPeer.h"
#include "corekit/VemRef.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/VemRequestContext.h"

namespace {

// The container's side of one link: answers every request until the link goes.
void serveRequests(NetbridgeLink* link) {
  VemRef<requestbroker::VemRequestContext> context(new requestbroker::VemRequestContext());
  while (context->takeRequest(*link)) {
    requestbroker::VemResponseWriter& writer = *context->writer();
    writer.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><KXML version=\"1.1\"><RESPONSE/></KXML>");
    writer.endResponse();
    context->finishRequest();
  }
}

void BM_RequestRoundTrip(benchmark::State& state) {
  brokertest::PeerListener listener;
  NetbridgeLink* link = CreateNetbridge("127.0.0.1", listener.port());
  std::unique_ptr<brokertest::PeerConnection> connection;
  if (link && link->connect()) connection = listener.accept();
  if (!connection) {
    state.SkipWithError("no loopback link");
    if (link) link->release();
    return;
  }
  std::thread service(serveRequests, link);

  brokertest::PeerRequest request;
  request.serviceName = "world";
  request.locale = "en_US";
  request.user = "bench";
  request.properties = {{"format", "kxml"}};
  request.text = "<?xml version=\"1.0\"?><KXML><REQUEST><GET_SERVICE_INFO/></REQUEST></KXML>";
  const std::string frame = brokertest::encodeRequestFrame(request);
  for (auto _ : state) {
    if (!connection->send(frame) || !connection->readReply().ended) {
      state.SkipWithError("the round trip failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  // Closing the peer's end breaks the link, which ends the service thread.
  connection->close();
  service.join();
  link->release();
}

}  // namespace

BENCHMARK(BM_RequestRoundTrip)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
