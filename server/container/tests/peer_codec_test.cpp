// The test peer's frame codec against hand-written bytes, so the peer is known right
// before it judges the transport library.
#include <gtest/gtest.h>

#include <string>

#include "PeerFrameCodec.h"

using namespace brokertest;

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace

TEST(PeerFrameCodec, EncodesARequestByteForByte) {
  PeerRequest request;
  request.serviceName = "map";
  request.locale = std::nullopt;
  request.clientDetail = "";
  request.user = "u";
  request.role = "r";
  request.properties = {{"K", "v"}};
  request.text = "<A/>";
  const std::string expected = bytes({0x03, 0, 0, 0, 60}) +             // request frame, 60 bytes of payload
                               bytes({1, 0, 0, 0, 3, 'm', 'a', 'p'}) +  // service name
                               bytes({0, 0, 0, 0, 0}) +                 // locale absent
                               bytes({1, 0, 0, 0, 0}) +                 // client detail empty
                               bytes({1, 0, 0, 0, 1, 'u'}) +            // user
                               bytes({0, 0, 0, 0, 0}) +                 // password absent
                               bytes({1, 0, 0, 0, 1, 'r'}) +            // role
                               bytes({0, 0, 0, 1}) +                    // one property
                               bytes({1, 0, 0, 0, 1, 'K'}) + bytes({1, 0, 0, 0, 1, 'v'}) +
                               bytes({1, 0, 0, 0, 4, '<', 'A', '/', '>'});  // request text
  EXPECT_EQ(encodeRequestFrame(request), expected);
  EXPECT_EQ(encodeAnswerFrame(std::string("<OK/>")),
            bytes({0x02, 0, 0, 0, 10, 1, 0, 0, 0, 5, '<', 'O', 'K', '/', '>'}));
  EXPECT_EQ(encodeAnswerFrame(std::nullopt), bytes({0x02, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
}

TEST(PeerFrameCodec, TakesReplyFramesFromAHandWrittenStream) {
  std::string stream = bytes({0x10, 0, 0, 0, 2, 'o', 'k', 0x11, 0, 0, 0, 3, 0, 1, 2, 0x14, 0, 0, 0, 0, 0x13, 0, 0});
  PeerFrame frame;
  ASSERT_EQ(takePeerFrame(stream, frame, 100), 1);
  EXPECT_EQ(frame.type, frame::kReplyText);
  EXPECT_EQ(frame.payload, "ok");
  ASSERT_EQ(takePeerFrame(stream, frame, 100), 1);
  EXPECT_EQ(frame.type, frame::kReplyBytes);
  EXPECT_EQ(frame.payload, bytes({0, 1, 2}));
  ASSERT_EQ(takePeerFrame(stream, frame, 100), 1);
  EXPECT_EQ(frame.type, frame::kEndOfReply);
  EXPECT_EQ(frame.payload, "");
  EXPECT_EQ(takePeerFrame(stream, frame, 100), 0) << "a header cut short is not a frame yet";
  std::string huge = bytes({0x10, 0, 0, 0, 101});
  EXPECT_EQ(takePeerFrame(huge, frame, 100), -1);
}
