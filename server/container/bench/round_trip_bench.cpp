// Request round trips over loopback: the peer sends a request, a service thread takes it
// into its request context, writes a short answer through the response writer and ends
// it, and the peer reads the reply. One link per benchmark thread: 1, 4 and 16 at once.
// Beside it, the floor: the same bytes bounced over a plain loopback TCP connection by a
// thread that reads the request frame and writes the reply frames, with no link in between.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "TestPeer.h"
#include "corekit/VemRef.h"
#include "netbridge/NetbridgeLink.h"
#include "requestbroker/VemRequestContext.h"

namespace {

const char* const kAnswer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KXML version=\"1.1\"><RESPONSE/></KXML>";

brokertest::PeerRequest benchRequest() {
  brokertest::PeerRequest request;
  request.serviceName = "world";
  request.locale = "en_US";
  request.user = "bench";
  request.properties = {{"format", "kxml"}};
  request.text = "<?xml version=\"1.0\"?><KXML><REQUEST><GET_SERVICE_INFO/></REQUEST></KXML>";
  return request;
}

// The container's side of one link: answers every request until the link goes.
void serveRequests(NetbridgeLink* link) {
  VemRef<requestbroker::VemRequestContext> context(new requestbroker::VemRequestContext());
  while (context->takeRequest(*link)) {
    requestbroker::VemResponseWriter& writer = *context->writer();
    writer.write(kAnswer);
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

  const std::string frame = brokertest::encodeRequestFrame(benchRequest());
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

// Reads whole request frames and answers each with the reply frames the container would send.
void echoFrames(int socket, std::string reply) {
  std::string pending;
  char chunk[65536];
  for (;;) {
    brokertest::PeerFrame frame;
    while (brokertest::takePeerFrame(pending, frame, brokertest::kPeerFrameLimit) == 1)
      if (send(socket, reply.data(), reply.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(reply.size())) return;
    const ssize_t n = recv(socket, chunk, sizeof(chunk), 0);
    if (n <= 0) return;
    pending.append(chunk, static_cast<size_t>(n));
  }
}

void BM_PlainSocketRoundTrip(benchmark::State& state) {
  brokertest::PeerListener listener;
  const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(listener.port()));
  if (client < 0 || connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    state.SkipWithError("no loopback connection");
    if (client >= 0) close(client);
    return;
  }
  const int on = 1;
  setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  std::unique_ptr<brokertest::PeerConnection> connection = listener.accept();
  const std::string reply = brokertest::encodePeerFrame(brokertest::frame::kReplyText, kAnswer) +
                            brokertest::encodePeerFrame(brokertest::frame::kEndOfReply, "");
  std::thread echo(echoFrames, client, reply);
  const std::string frame = brokertest::encodeRequestFrame(benchRequest());
  for (auto _ : state) {
    if (!connection || !connection->send(frame) || !connection->readReply().ended) {
      state.SkipWithError("the round trip failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
  shutdown(client, SHUT_RDWR);
  echo.join();
  close(client);
}

}  // namespace

BENCHMARK(BM_PlainSocketRoundTrip)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
BENCHMARK(BM_RequestRoundTrip)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
