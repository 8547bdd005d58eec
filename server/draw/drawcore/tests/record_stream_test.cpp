// The record stream's big-endian values and what its readers do with a stream that runs dry.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawcore/GException.h"
#include "drawcore/GMemoryRecordStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

}  // namespace

TEST(RecordStreamTest, WritesValuesBigEndian) {
  struct Case {
    const char* name;
    void (*write)(GRecordStream&);
    Bytes expected;
  };
  const Case cases[] = {
      {"u32", [](GRecordStream& s) { s.writeU32(0x01020304); }, {1, 2, 3, 4}},
      {"u16", [](GRecordStream& s) { s.writeU16(0xABCD); }, {0xAB, 0xCD}},
      {"u8", [](GRecordStream& s) { s.writeU8(0x7F); }, {0x7F}},
      {"float 1.0 by its bits", [](GRecordStream& s) { s.writeFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
      {"-1 as two's complement",
       [](GRecordStream& s) { s.writeU32(static_cast<uint32_t>(-1)); },
       {0xFF, 0xFF, 0xFF, 0xFF}},
      {"u16 array in order",
       [](GRecordStream& s) {
         const uint16_t v[] = {0x0102, 0xA0B0};
         s.writeU16Array(2, v);
       },
       {1, 2, 0xA0, 0xB0}},
      {"u32 array in order",
       [](GRecordStream& s) {
         const uint32_t v[] = {0x01020304, 0x05060708};
         s.writeU32Array(2, v);
       },
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"float array",
       [](GRecordStream& s) {
         const float v[] = {1.0f, -2.0f};
         s.writeFloatArray(2, v);
       },
       {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0}},
      {"empty and negative arrays write nothing",
       [](GRecordStream& s) {
         const float v[] = {1.0f};
         s.writeFloatArray(0, v);
         s.writeFloatArray(-3, v);
         s.writeU16Array(0, nullptr);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GMemoryRecordStream stream;
    c.write(stream);
    EXPECT_EQ(stream.written(), c.expected);
  }
}

TEST(RecordStreamTest, ReadsBackWhatItWrote) {
  GMemoryRecordStream stream;
  stream.writeU32(0x01020304);
  stream.writeU16(0xABCD);
  stream.writeU8(9);
  stream.writeFloat(-0.15625f);
  stream.writeU32(static_cast<uint32_t>(-1));
  const uint16_t shorts[] = {0xABCD, 0x1234};
  stream.writeU16Array(2, shorts);
  const float floats[] = {3.5f, -1e30f};
  stream.writeFloatArray(2, floats);

  EXPECT_EQ(stream.readU32(), 0x01020304u);
  EXPECT_EQ(stream.readU16(), 0xABCD);
  EXPECT_EQ(stream.readU8(), 9);
  EXPECT_EQ(stream.readFloat(), -0.15625f);
  EXPECT_EQ(static_cast<int32_t>(stream.readU32()), -1);
  uint16_t readShorts[2];
  stream.readU16Array(2, readShorts);
  EXPECT_EQ(readShorts[0], 0xABCD);
  EXPECT_EQ(readShorts[1], 0x1234);
  float readFloats[2];
  stream.readFloatArray(2, readFloats);
  EXPECT_EQ(readFloats[0], 3.5f);
  EXPECT_EQ(readFloats[1], -1e30f);
  EXPECT_FALSE(stream.truncated());
  EXPECT_EQ(stream.remaining(), 0u);
  stream.requireComplete();
}

TEST(RecordStreamTest, ReadsFromCallerBytes) {
  const uint8_t bytes[] = {0xAB, 0xCD, 0x12, 0x34, 0, 0, 0, 1};
  GMemoryRecordStream stream(bytes, sizeof bytes);
  uint16_t v[2];
  stream.readU16Array(2, v);
  EXPECT_EQ(v[0], 0xABCD);
  EXPECT_EQ(v[1], 0x1234);
  uint32_t w[1];
  stream.readU32Array(1, w);
  EXPECT_EQ(w[0], 1u);
  stream.readU32Array(0, w);  // a count of 0 reads nothing
  EXPECT_FALSE(stream.truncated());
  EXPECT_THROW(stream.readU32Array(-1, w), GBadParamException);
  // A count whose byte count passes the 32-bit range is refused before anything is read.
  EXPECT_THROW(stream.readU32Array(0x40000000, w), GBadParamException);
  EXPECT_THROW(stream.readU16Array(0x40000000, v), GBadParamException);
  EXPECT_THROW(stream.writeU8(1), GOSException);
}

TEST(RecordStreamTest, ShortReadsAreZeroFilledAndMarkTheStream) {
  struct Case {
    const char* name;
    Bytes bytes;
    uint32_t (*read)(GRecordStream&);
    uint32_t expected;
  };
  const Case cases[] = {
      {"u32 from 2 bytes", {0x12, 0x34}, [](GRecordStream& s) { return s.readU32(); }, 0x12340000},
      {"u32 from nothing", {}, [](GRecordStream& s) { return s.readU32(); }, 0},
      {"u16 from 1 byte", {0x56}, [](GRecordStream& s) { return uint32_t{s.readU16()}; }, 0x5600},
      {"u8 from nothing", {}, [](GRecordStream& s) { return uint32_t{s.readU8()}; }, 0},
      {"array tail zeroed",
       {0, 0, 0, 7, 0, 0},
       [](GRecordStream& s) {
         uint32_t v[3] = {0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE};
         s.readU32Array(3, v);
         return v[0] == 7 && v[1] == 0 && v[2] == 0 ? 1u : 0u;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GMemoryRecordStream stream(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(c.read(stream), c.expected);
    EXPECT_TRUE(stream.truncated());
    EXPECT_THROW(stream.requireComplete(), GOSException);
  }
}
