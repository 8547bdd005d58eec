// A fixed-size set of bits numbered from 0 that stores its 32-bit words only once a
// single bit makes it mixed: an all-clear or all-set set is its size and count alone.
#pragma once
#include <cstdint>

#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

// Bit i is bit i % 32 of word i / 32. When the words exist they agree with the count, bits
// above the size are 0, and the capacity is a multiple of 32 words larger than the used words.
// Not synchronised: one thread per set. Running out of memory for the words throws
// std::bad_alloc, as a standard container would, and leaves the set as it was.
class COREKIT_EXPORT CVemBitSet {
 public:
  VEM_CLASS_ALLOCATOR
  using Word = uint32_t;

  CVemBitSet() = default;
  // An all-clear set of `size` bits (a negative size is taken as 0).
  explicit CVemBitSet(int size);
  CVemBitSet(const CVemBitSet& other);
  // The counterpart of Export. With `words`, the set copies the used words of its size from
  // them and counts its bits itself, so a count that disagrees with the words cannot break it;
  // without, it is uniform with `count` (limited to 0 and the size) set bits.
  CVemBitSet(const Word* words, int capacity, int size, int count, int used);
  CVemBitSet& operator=(const CVemBitSet& other);
  ~CVemBitSet();

  int GetSize() const { return m_size; }
  int Count() const { return m_count; }
  // The number of set bits among bits 0 to i.
  int Count(int i) const;
  // Indexes outside [0, size) are ignored by Set and Clear and read as clear by IsSet.
  int IsSet(int i) const;
  void Set(int i);
  void Clear(int i);
  void SetAll();
  void ClearAll();
  // Bits `from` to `to` inclusive; `to` is limited to size - 1 and `from` to 0.
  void SetRange(int from, int to);
  void ClearRange(int from, int to);
  // The first set bit after i, or -1.
  int GetNextSet(int i) const;
  // The last set bit before i, or -1.
  int GetPrevSet(int i) const;
  int Equals(const CVemBitSet& other) const;
  // Logical operations with a set of the same size: 1 when done; 0, leaving this set
  // unchanged, when the sizes differ.
  int And(const CVemBitSet& other);
  int Or(const CVemBitSet& other);
  int XOr(const CVemBitSet& other);
  void Not();
  // New bits are clear; dropped bits are gone.
  void SetSize(int n);
  // Adds n bits, set when `value` is non-zero.
  void Extend(int n, int value);
  // Hands out the members; the words stay owned by the set (null while it is uniform).
  void Export(Word*& words, int& capacity, int& size, int& count, int& used) const;

 private:
  COREKIT_NO_EXPORT bool allSet() const { return m_count == m_size; }
  COREKIT_NO_EXPORT void AllocBits();
  COREKIT_NO_EXPORT void CalcNumSet();
  COREKIT_NO_EXPORT int NumLongsUsed() const { return (m_size + 31) / 32; }
  COREKIT_NO_EXPORT int DesiredSize() const;
  COREKIT_NO_EXPORT void maskLastWord();
  COREKIT_NO_EXPORT void fillRange(int from, int to, bool value);
  COREKIT_NO_EXPORT void freeWords();

  Word* m_words = nullptr;
  int m_capacity = 0;
  int m_size = 0;
  int m_count = 0;
  int m_used = 0;
};
