// The library's frame codec against hand-written bytes: what it accepts, what it refuses,
// and how the assembler cuts frames out of bytes that arrive in pieces.
#include <gtest/gtest.h>

#include <string>

#include "NetbridgeFrames.h"

using netbridge::FrameAssembler;
using netbridge::FrameType;

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// A request for "s" with locale absent, client "", user "u", password absent, role absent,
// one property "k" = absent, and the request text "<A/>".
const std::string kRequestPayload = bytes({1, 0, 0, 0, 1, 's'}) +                // service name
                                    bytes({0, 0, 0, 0, 0}) +                     // locale absent
                                    bytes({1, 0, 0, 0, 0}) +                     // client detail empty
                                    bytes({1, 0, 0, 0, 1, 'u'}) +                // user
                                    bytes({0, 0, 0, 0, 0}) +                     // password absent
                                    bytes({0, 0, 0, 0, 0}) +                     // role absent
                                    bytes({0, 0, 0, 1}) +                        // property count, bytes 32 to 35
                                    bytes({1, 0, 0, 0, 1, 'k'}) +                // property name
                                    bytes({0, 0, 0, 0, 0}) +                     // property value absent
                                    bytes({1, 0, 0, 0, 4, '<', 'A', '/', '>'});  // request text

}  // namespace

TEST(NetbridgeFrames, DecodesAHandWrittenRequestKeepingAbsentAndEmptyApart) {
  netbridge::RequestFields fields;
  ASSERT_TRUE(netbridge::decodeRequest(kRequestPayload, fields));
  EXPECT_TRUE(fields.serviceName.present);
  EXPECT_EQ(fields.serviceName.text, "s");
  EXPECT_FALSE(fields.locale.present);
  EXPECT_TRUE(fields.clientDetail.present);
  EXPECT_EQ(fields.clientDetail.text, "");
  EXPECT_EQ(fields.user.text, "u");
  EXPECT_FALSE(fields.password.present);
  EXPECT_FALSE(fields.role.present);
  ASSERT_EQ(fields.properties.size(), 1u);
  EXPECT_EQ(fields.properties[0].first.text, "k");
  EXPECT_FALSE(fields.properties[0].second.present);
  EXPECT_EQ(fields.request.text, "<A/>");
  EXPECT_EQ(netbridge::encodeRequest(fields), kRequestPayload);
}

TEST(NetbridgeFrames, RefusesPayloadsWhoseSizesDoNotMatchWhatIsThere) {
  struct Case {
    const char* name;
    std::string payload;
  };
  std::string countTooLarge = kRequestPayload;
  countTooLarge[35] = 3;  // three pairs announced, one there
  std::string hugeCount = kRequestPayload;
  hugeCount[32] = hugeCount[33] = hugeCount[34] = hugeCount[35] = static_cast<char>(0xff);
  std::string badFlag = kRequestPayload;
  badFlag[0] = 2;
  std::string absentWithLength = kRequestPayload;
  absentWithLength[6 + 4] = 1;  // the absent locale claims one byte
  const Case cases[] = {
      {"empty", ""},
      {"cut inside the request text", kRequestPayload.substr(0, kRequestPayload.size() - 1)},
      {"a byte after the request text", kRequestPayload + "x"},
      {"more pairs announced than present", countTooLarge},
      {"a count no payload could hold", hugeCount},
      {"presence flag other than 0 or 1", badFlag},
      {"an absent text with a length", absentWithLength},
      {"text length past the end", bytes({1, 0, 0, 0, 9, 's'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    netbridge::RequestFields fields;
    EXPECT_FALSE(netbridge::decodeRequest(c.payload, fields));
  }
  netbridge::OptionalText answer;
  EXPECT_TRUE(netbridge::decodeText(bytes({1, 0, 0, 0, 5, '<', 'O', 'K', '/', '>'}), answer));
  EXPECT_EQ(answer.text, "<OK/>");
  EXPECT_FALSE(netbridge::decodeText(bytes({1, 0, 0, 0, 5, '<', 'O', 'K', '/', '>', 0}), answer));
}

TEST(NetbridgeFrames, AssemblerCutsFramesFromBytesArrivingOneAtATime) {
  const std::string stream = bytes({0x10, 0, 0, 0, 2, 'h', 'i', 0x14, 0, 0, 0, 0});
  FrameAssembler assembler;
  netbridge::Frame frame;
  std::string seen;
  for (char byte : stream) {
    assembler.append(&byte, 1);
    while (assembler.next(frame) == FrameAssembler::Status::Frame)
      seen += std::to_string(static_cast<int>(frame.type)) + ":" + frame.payload + ";";
  }
  EXPECT_EQ(seen, "16:hi;20:;");
  EXPECT_FALSE(assembler.holdsPartialFrame());
}

TEST(NetbridgeFrames, AssemblerRefusesFromTheHeaderAlone) {
  struct Case {
    const char* name;
    std::string header;
    FrameAssembler::Status expected;
  };
  const Case cases[] = {
      {"unknown type, told from its first byte", bytes({0x7f}), FrameAssembler::Status::Bad},
      {"one byte over the limit", bytes({0x03, 0x02, 0x00, 0x00, 0x01}), FrameAssembler::Status::Bad},
      {"exactly the limit waits for its payload", bytes({0x03, 0x02, 0x00, 0x00, 0x00}),
       FrameAssembler::Status::NeedMore},
      {"a header cut short waits", bytes({0x03, 0x00}), FrameAssembler::Status::NeedMore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameAssembler assembler;
    assembler.append(c.header.data(), c.header.size());
    netbridge::Frame frame;
    EXPECT_EQ(assembler.next(frame), c.expected);
  }
}
