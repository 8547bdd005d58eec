// Base64: quanta and padding, lines of 72 characters, the decoder's skipping of everything
// outside the alphabet, and the system's base64 tool as the judge of the encoder's output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "corekit/Base64Decoder.h"
#include "corekit/Base64Encoder.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace {

std::string encode(const std::string& bytes, int lineBreaks) {
  std::ostringstream out;
  {
    Base64Encoder encoder(&out, lineBreaks);
    encoder.Put(bytes.data(), static_cast<unsigned>(bytes.size()));
  }
  return out.str();
}

std::string decode(const std::string& text) {
  std::ostringstream out;
  Base64Decoder decoder(out);
  decoder.Put(text.data(), static_cast<unsigned>(text.size()));
  decoder.InputFinished();
  return out.str();
}

// Bytes that differ from one position to the next.
std::string counting(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += static_cast<char>(i * 7 + 3);
  return bytes;
}

std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Collects what the encoder writes through the output interface, by kind of call.
class RecordingOutput : public IVemOutputStream {
 public:
  void write(const char* text) override { narrow += text; }
  void write(const CVemUString& text) override {
    std::string utf8;
    text.toUTF8String(utf8);
    wide += utf8;
    all += utf8;
  }
  std::string narrow, wide, all;
};

}  // namespace

TEST(Base64, QuantaArePaddedAndLinesEndedWhenAsked) {
  struct Case {
    const char* name;
    std::string bytes;
    int lineBreaks;
    std::string text;
  } cases[] = {
      {"three bytes", "Man", 1, "TWFu\r\n"},
      {"two bytes", "Ma", 1, "TWE=\r\n"},
      {"one byte", "M", 1, "TQ==\r\n"},
      {"nothing", "", 1, ""},
      {"no breaks", "Ma", 0, "TWE="},
      {"high bytes", "\xff\xfe\xfd", 0, "//79"},
      {"54 bytes are one full line", std::string(54, 'a'), 1, repeat("YWFh", 18) + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encode(c.bytes, c.lineBreaks), c.text);
  }
}

TEST(Base64, LongInputBreaksEvery72CharactersOnlyWhenAsked) {
  const std::string text = encode(counting(57), 1);
  ASSERT_EQ(text.size(), 72u + 2 + 4 + 2);
  EXPECT_EQ(text.substr(72, 2), "\r\n");
  EXPECT_EQ(text.substr(78), "\r\n");

  const std::string unbroken = encode(counting(1000), 0);
  EXPECT_EQ(unbroken.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(unbroken.size(), 1336u);
}

TEST(Base64, TheSystemToolDecodesTheEncodersOutput) {
  vemtest::TempDir dir;
  const std::string path = dir / "encoded.txt";
  for (int n : {0, 1, 2, 54, 57, 1000}) {
    SCOPED_TRACE(n);
    const std::string bytes = counting(n);
    vemtest::writeFile(path, encode(bytes, 1));
    // -i passes over the CR of each line end, which is not in the alphabet.
    const vemtest::ToolRun run = vemtest::runTool("base64 -d -i " + path);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, bytes);
  }
}

TEST(Base64, DecoderSkipsEverythingOutsideTheAlphabet) {
  struct Case {
    const char* name;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"four characters", "TWFu", "Man"},
      {"three and padding", "TWE=", "Ma"},
      {"two and padding", "TQ==", "M"},
      {"blanks and line ends anywhere", " T W\r\nF\tu\n", "Man"},
      {"padding inside is skipped", "TW=Fu", "Man"},
      {"single character", "T", std::string(1, static_cast<char>(19 << 2))},
      {"nothing valid", "=*!\r\n", ""},
      {"high bytes", "//79", "\xff\xfe\xfd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.text), c.bytes);
  }
  EXPECT_EQ(Base64Decoder::ConvToNumber('+'), 62);
  EXPECT_EQ(Base64Decoder::ConvToNumber('/'), 63);
  EXPECT_EQ(Base64Decoder::ConvToNumber('='), -1);
  EXPECT_EQ(Base64Decoder::ConvToNumber(0xC3), -1);
}

TEST(Base64, StreamsRoundTripThroughBlocksAndDestructorsFinishOutput) {
  const std::string bytes = counting(5000);
  std::istringstream in(bytes);
  std::ostringstream text;
  {
    Base64Encoder encoder(&text, 1);
    in >> encoder;
  }
  std::istringstream encoded(text.str());
  std::ostringstream back;
  {
    Base64Decoder decoder(back);
    encoded >> decoder;
  }
  EXPECT_EQ(back.str(), bytes);

  // A decoder going out of scope writes its partial quantum.
  std::ostringstream partial;
  {
    Base64Decoder decoder(partial);
    decoder.decodeFromString(nullptr);
    decoder.Put('T');
    decoder.Put('W');
    decoder.Put('E');
  }
  EXPECT_EQ(partial.str(), "Ma");
}

TEST(Base64, OutputInterfaceGetsQuantaAsTextAndLineEndsAsNarrowText) {
  RecordingOutput out;
  {
    Base64Encoder encoder(&out, 1);
    const std::string bytes(55, 'a');
    encoder.encodeFromBuf(bytes.data(), static_cast<int>(bytes.size()));
  }
  EXPECT_EQ(out.narrow, "\r\n\r\n");
  EXPECT_EQ(out.wide.size(), 76u);
  EXPECT_EQ(out.wide.substr(72), "YQ==");
}
