// GRecordStream: big-endian value operations over the subclass's raw bytes.
#include "drawcore/GRecordStream.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "drawcore/GException.h"

namespace {

// The stream's bytes are big-endian; these convert between them and this machine's values.
uint16_t fromBig16(const uint8_t* b) { return static_cast<uint16_t>(b[0] << 8 | b[1]); }
uint32_t fromBig32(const uint8_t* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}
void toBig16(uint16_t v, uint8_t* b) {
  b[0] = static_cast<uint8_t>(v >> 8);
  b[1] = static_cast<uint8_t>(v);
}
void toBig32(uint32_t v, uint8_t* b) {
  b[0] = static_cast<uint8_t>(v >> 24);
  b[1] = static_cast<uint8_t>(v >> 16);
  b[2] = static_cast<uint8_t>(v >> 8);
  b[3] = static_cast<uint8_t>(v);
}

// The byte count of an array must be a count of bytes readRaw can be asked for.
void checkArrayCount(int count, int elementBytes) {
  if (count < 0 || count > INT32_MAX / elementBytes) throw GBadParamException(count);
}

}  // namespace

GRecordStream::GRecordStream() = default;
GRecordStream::~GRecordStream() = default;

void GRecordStream::readFully(int count, void* dst) {
  int got = readRaw(count, dst);
  if (got < 0) got = 0;
  if (got < count) {
    std::memset(static_cast<uint8_t*>(dst) + got, 0, static_cast<size_t>(count - got));
    m_truncated = true;
  }
}

void GRecordStream::requireComplete() const {
  if (m_truncated) throw GOSException(-1);
}

uint8_t GRecordStream::readU8() {
  uint8_t b = 0;
  readFully(1, &b);
  return b;
}

uint16_t GRecordStream::readU16() {
  uint8_t b[2];
  readFully(2, b);
  return fromBig16(b);
}

uint32_t GRecordStream::readU32() {
  uint8_t b[4];
  readFully(4, b);
  return fromBig32(b);
}

float GRecordStream::readFloat() {
  const uint32_t bits = readU32();
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

void GRecordStream::readU16Array(int count, uint16_t* dst) {
  checkArrayCount(count, 2);
  if (count == 0) return;
  readFully(2 * count, dst);
  for (int i = 0; i < count; ++i) dst[i] = fromBig16(reinterpret_cast<const uint8_t*>(dst + i));
}

void GRecordStream::readU32Array(int count, uint32_t* dst) {
  checkArrayCount(count, 4);
  if (count == 0) return;
  readFully(4 * count, dst);
  for (int i = 0; i < count; ++i) dst[i] = fromBig32(reinterpret_cast<const uint8_t*>(dst + i));
}

void GRecordStream::readFloatArray(int count, float* dst) {
  static_assert(sizeof(float) == sizeof(uint32_t), "floats travel as 32-bit words");
  checkArrayCount(count, 4);
  if (count == 0) return;
  readFully(4 * count, dst);
  for (int i = 0; i < count; ++i) {
    const uint32_t bits = fromBig32(reinterpret_cast<const uint8_t*>(dst + i));
    std::memcpy(dst + i, &bits, 4);
  }
}

void GRecordStream::writeU8(uint8_t value) { writeRaw(1, &value); }

void GRecordStream::writeU16(uint16_t value) {
  uint8_t b[2];
  toBig16(value, b);
  writeRaw(2, b);
}

void GRecordStream::writeU32(uint32_t value) {
  uint8_t b[4];
  toBig32(value, b);
  writeRaw(4, b);
}

void GRecordStream::writeFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  writeU32(bits);
}

void GRecordStream::writeU16Array(int count, const uint16_t* src) {
  if (count <= 0) return;
  std::vector<uint8_t> bytes(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) toBig16(src[i], &bytes[2 * i]);
  writeRaw(2 * count, bytes.data());
}

void GRecordStream::writeU32Array(int count, const uint32_t* src) {
  if (count <= 0) return;
  std::vector<uint8_t> bytes(4 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) toBig32(src[i], &bytes[4 * i]);
  writeRaw(4 * count, bytes.data());
}

void GRecordStream::writeFloatArray(int count, const float* src) {
  if (count <= 0) return;
  std::vector<uint8_t> bytes(4 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, src + i, 4);
    toBig32(bits, &bytes[4 * i]);
  }
  writeRaw(4 * count, bytes.data());
}
