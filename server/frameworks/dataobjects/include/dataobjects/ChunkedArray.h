// ChunkedArray: an array that grows by adding chunks instead of moving its elements, so that
// growing never holds the old and the new storage at once (a vector's growth holds up to three
// times its elements for a moment), and indexes stay cheap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dataobjects {

// Chunks double from kFirst elements up to kLargest and stay at kLargest after that: a short
// array costs one small chunk, a long one wastes at most one large chunk.
template <typename T>
class ChunkedArray {
 public:
  static const size_t kFirst = 64;
  static const size_t kLargest = 8192;

  size_t size() const { return m_size; }

  // Throws std::bad_alloc when no chunk can be added.
  void push_back(const T& value) {
    if (m_size == m_capacity) addChunk();
    (*this)[m_size] = value;
    ++m_size;
  }

  T& operator[](size_t index) { return locate(index); }
  const T& operator[](size_t index) const { return const_cast<ChunkedArray*>(this)->locate(index); }

  // Frees every chunk.
  void clear() {
    m_chunks.clear();
    m_size = 0;
    m_capacity = 0;
  }

 private:
  // Chunks 0 to kDoublings - 1 double in size; together they hold kDoubledEnd elements.
  static const size_t kDoublings = 8;  // kFirst << (kDoublings - 1) == kLargest
  static const size_t kDoubledEnd = kFirst * ((size_t(1) << kDoublings) - 1);

  static size_t chunkSize(size_t chunk) { return chunk < kDoublings ? kFirst << chunk : kLargest; }

  void addChunk() {
    const size_t size = chunkSize(m_chunks.size());
    std::unique_ptr<T[]> chunk(new T[size]);
    m_chunks.push_back(std::move(chunk));
    m_capacity += size;
  }

  T& locate(size_t index) {
    if (index >= kDoubledEnd) {
      const size_t past = index - kDoubledEnd;
      return m_chunks[kDoublings + past / kLargest][past % kLargest];
    }
    // Chunk k starts at kFirst * (2^k - 1): k is the highest bit of index / kFirst + 1.
    const uint64_t scaled = index / kFirst + 1;
    const size_t chunk = 63 - static_cast<size_t>(__builtin_clzll(scaled));
    return m_chunks[chunk][index - kFirst * ((size_t(1) << chunk) - 1)];
  }

  std::vector<std::unique_ptr<T[]>> m_chunks;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

}  // namespace dataobjects
