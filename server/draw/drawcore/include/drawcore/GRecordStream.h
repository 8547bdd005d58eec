// GRecordStream: the byte stream drawing objects serialise through. Subclasses supply the bytes
// (readRaw, writeRaw); the typed value operations fix the byte order: every multi-byte value is
// big-endian, floats travel as their bit patterns.
//
// A stream that runs dry is never trusted: a read that gets fewer bytes than it asked for fills
// the rest of its value with zeros and marks the stream truncated, and readers of counts stop
// there instead of acting on a count from a short or corrupt stream.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GRecordStream {
 public:
  GRecordStream();
  virtual ~GRecordStream();
  GRecordStream(const GRecordStream&) = delete;
  GRecordStream& operator=(const GRecordStream&) = delete;

  // Delivers up to `count` next bytes into dst; answers how many it delivered.
  virtual int readRaw(int count, void* dst) = 0;
  // Appends `count` bytes; answers how many were taken.
  virtual int writeRaw(int count, const void* src) = 0;

  uint8_t readU8();
  uint16_t readU16();
  uint32_t readU32();
  float readFloat();
  // A negative count throws GBadParamException.
  void readU16Array(int count, uint16_t* dst);
  void readU32Array(int count, uint32_t* dst);
  void readFloatArray(int count, float* dst);

  void writeU8(uint8_t value);
  void writeU16(uint16_t value);
  void writeU32(uint32_t value);
  void writeFloat(float value);
  // A count of 0 or less writes nothing.
  void writeU16Array(int count, const uint16_t* src);
  void writeU32Array(int count, const uint32_t* src);
  void writeFloatArray(int count, const float* src);

  // True once a read got fewer bytes than it asked for.
  bool truncated() const { return m_truncated; }
  // Throws GOSException(-1) when the stream is truncated: what a reader of counts calls before it
  // acts on a value it read.
  void requireComplete() const;

 private:
  // readRaw, with the undelivered rest of dst zeroed and the stream marked truncated.
  void readFully(int count, void* dst);

  bool m_truncated = false;
};
