// Reading and writing 16-, 32- and 64-bit values in a given byte order, whatever the host's.
#pragma once
#include <cstdint>
#include <cstring>

namespace shapeaccess {

inline uint32_t loadU32(const unsigned char* p, bool bigEndian) {
  return bigEndian ? (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]
                   : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}
inline int32_t loadI32(const unsigned char* p, bool bigEndian) { return static_cast<int32_t>(loadU32(p, bigEndian)); }
inline uint16_t loadU16LE(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void storeU32(unsigned char* p, uint32_t v, bool bigEndian) {
  for (int i = 0; i < 4; ++i) p[bigEndian ? 3 - i : i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void storeI32(unsigned char* p, int32_t v, bool bigEndian) { storeU32(p, static_cast<uint32_t>(v), bigEndian); }

inline double loadDouble(const unsigned char* p, bool bigEndian) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[bigEndian ? i : 7 - i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline void storeDoubleBE(unsigned char* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 7; i >= 0; --i, bits >>= 8) p[i] = static_cast<unsigned char>(bits);
}
inline float loadFloat(const unsigned char* p, bool bigEndian) {
  const uint32_t bits = loadU32(p, bigEndian);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace shapeaccess
