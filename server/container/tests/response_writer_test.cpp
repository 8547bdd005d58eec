// The response writer over loopback: what the peer receives, when, and in which order.
#include <gtest/gtest.h>

#include <string>

#include "LoopbackLink.h"
#include "corekit/CVemString.h"
#include "corekit/VemRef.h"
#include "requestbroker/VemResponseWriter.h"

using brokertest::PeerRequest;
using requestbroker::VemResponseWriter;
namespace frame = brokertest::frame;

namespace {

PeerRequest simpleRequest() {
  PeerRequest request;
  request.serviceName = "svc";
  request.text = "<REQUEST/>";
  return request;
}

}  // namespace

class ResponseWriterTest : public LoopbackLink {
 protected:
  // The link reads a request, which opens its reply; the writer writes to the link.
  void openReply() {
    ASSERT_TRUE(connection->sendRequest(simpleRequest()));
    NetbridgeText name(*link, link->readServiceName());
    ASSERT_EQ(str(name), "svc");
    writer->setLink(link.get());
  }

  VemRef<VemResponseWriter> writer{new VemResponseWriter()};
};

TEST_F(ResponseWriterTest, SixteenKilobytesStayBufferedAndOneMoreByteSendsThemAllInOneFrame) {
  openReply();
  const std::string full(VemResponseWriter::kBufferLimit, 'a');
  EXPECT_EQ(writer->write(full.c_str()), 1);
  EXPECT_EQ(writer->bufferedBytes(), VemResponseWriter::kBufferLimit);
  EXPECT_FALSE(connection->receivesWithin(std::chrono::milliseconds(200))) << "nothing may reach the peer yet";
  EXPECT_EQ(writer->write("b"), 1);
  EXPECT_EQ(writer->bufferedBytes(), 0u);
  const std::optional<brokertest::PeerFrame> received = connection->readFrame();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->type, frame::kReplyText);
  EXPECT_EQ(received->payload, full + "b");
}

TEST_F(ResponseWriterTest, EveryDirectOperationSendsTheBufferedTextFirst) {
  openReply();
  EXPECT_EQ(writer->write("<A>"), 1);
  EXPECT_EQ(writer->writeBytes("\x00\x01\x02", 3), 1);
  *writer << "<B>" << 42;
  EXPECT_EQ(writer->sendMessage("msg"), 1);
  EXPECT_EQ(writer->write(CVemString("<C>")), 1);
  EXPECT_EQ(writer->sendWarning(CVemString("warn")), 1);
  EXPECT_EQ(writer->write("<D>"), 1);
  EXPECT_EQ(writer->endResponse(), 1);

  const brokertest::PeerConnection::Reply reply = connection->readReply();
  ASSERT_TRUE(reply.ended);
  struct Expected {
    uint8_t type;
    std::string payload;
  };
  const Expected expected[] = {
      {frame::kReplyText, "<A>"},   {frame::kReplyBytes, std::string("\x00\x01\x02", 3)},
      {frame::kReplyText, "<B>42"}, {frame::kMessage, "msg"},
      {frame::kReplyText, "<C>"},   {frame::kWarning, "warn"},
      {frame::kReplyText, "<D>"},   {frame::kEndOfReply, ""},
  };
  ASSERT_EQ(reply.frames.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reply.frames[i].type, expected[i].type);
    EXPECT_EQ(reply.frames[i].payload, expected[i].payload);
  }
}

TEST(VemResponseWriterWithoutLink, StreamOperatorsThrowAndAppendNothing) {
  VemRef<VemResponseWriter> writer(new VemResponseWriter());
  struct Case {
    const char* name;
    void (*append)(IVemResponseWriter&);
  };
  const Case cases[] = {
      {"int", [](IVemResponseWriter& w) { w << 7; }},
      {"text", [](IVemResponseWriter& w) { w << "x"; }},
      {"CVemString", [](IVemResponseWriter& w) { w << CVemString("x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int thrown = 0;
    try {
      c.append(*writer);
    } catch (int value) {
      thrown = value;
    }
    EXPECT_EQ(thrown, 555555);
    EXPECT_EQ(writer->bufferedBytes(), 0u);
  }
  EXPECT_EQ(writer->write(CVemString("x")), 0) << "the CVemString form needs a link";
  EXPECT_EQ(writer->bufferedBytes(), 0u);
  EXPECT_EQ(writer->write("x"), 1) << "the plain form buffers without one";
  EXPECT_EQ(writer->writeBytes("y", 1), 0);
  EXPECT_EQ(writer->bufferedBytes(), 0u) << "a flush without a link drops the buffer";
  EXPECT_EQ(writer->sendMessage("m"), 0);
  EXPECT_EQ(writer->sendWarning("w"), 0);
  EXPECT_EQ(writer->endResponse(), 0);
}

TEST_F(ResponseWriterTest, WritesToALinkThePeerClosedFailAndTheStreamOperatorsThrow) {
  openReply();
  connection->close();
  // Within the send timeout the broken link is found; small writes may still be taken by
  // the socket, so the test fills past it.
  const std::string block(VemResponseWriter::kBufferLimit, 'x');
  int result = 1;
  for (int i = 0; i < 200 && result == 1; ++i) result = writer->write((block + "y").c_str());
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(link->isConnected());
  int thrown = 0;
  try {
    *writer << block.c_str() << "y";
  } catch (int value) {
    thrown = value;
  }
  EXPECT_EQ(thrown, VEM_WRITER_LINK_LOST);
}

// What the container asks of the writer after a component returned: whether anything of the
// reply went out and whether the component ended it; a new request starts with neither.
TEST_F(ResponseWriterTest, TellsWhetherTheReplyWasSentAndEnded) {
  openReply();
  EXPECT_EQ(writer->write("buffered"), 1);
  EXPECT_FALSE(writer->sentAny());
  writer->discardBuffer();
  EXPECT_EQ(writer->bufferedBytes(), 0u);
  EXPECT_EQ(writer->sendWarning("careful"), 1);
  EXPECT_TRUE(writer->sentAny());
  EXPECT_FALSE(writer->ended());
  EXPECT_EQ(writer->endResponse(), 1);
  EXPECT_TRUE(writer->ended());
  const brokertest::PeerConnection::Reply reply = connection->readReply();
  ASSERT_TRUE(reply.ended);
  ASSERT_EQ(reply.frames.size(), 2u) << "the discarded text never reaches the peer";
  EXPECT_EQ(reply.frames[0].type, frame::kWarning);
  writer->setLink(link.get());
  EXPECT_FALSE(writer->sentAny());
  EXPECT_FALSE(writer->ended());
}
