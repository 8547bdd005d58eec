// The bit set: uniform sets without storage, words from the first mixed state on, counting
// through a table of byte bit counts, and the logical operations with their short cuts.
#include "corekit/CVemBitSet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using Word = CVemBitSet::Word;

struct ByteBitCounts {
  unsigned char counts[256];
  ByteBitCounts() {
    for (int b = 0; b < 256; ++b) counts[b] = static_cast<unsigned char>(__builtin_popcount(b));
  }
};
const ByteBitCounts kByteBits;

// Set bits among the first `bits` bits of `words`, a byte at a time through the table.
int countBits(const Word* words, int bits) {
  int n = 0;
  for (int b = 0; b < bits; b += 8) {
    unsigned byte = (words[b / 32] >> (b % 32)) & 0xffu;
    if (bits - b < 8) byte &= (1u << (bits - b)) - 1;
    n += kByteBits.counts[byte];
  }
  return n;
}

// Zeroed words; running out of memory throws std::bad_alloc, as the standard containers do.
Word* allocWords(int count) {
  void* p = std::calloc(count, sizeof(Word));
  if (!p) throw std::bad_alloc();
  return static_cast<Word*>(p);
}

// Bit b of a word, counted from the lowest.
constexpr Word bit(int b) { return Word(1) << b; }
// The bits from b (0..31) upward.
constexpr Word bitsFrom(int b) { return ~Word(0) << b; }

}  // namespace

CVemBitSet::CVemBitSet(int size) : m_size(std::max(size, 0)) {}

CVemBitSet::CVemBitSet(const CVemBitSet& other) { *this = other; }

CVemBitSet::CVemBitSet(const Word* words, int capacity, int size, int count, int used)
    : m_size(std::max(size, 0)), m_count(std::clamp(count, 0, std::max(size, 0))), m_used(used) {
  if (!words) {
    m_capacity = 0;
    return;
  }
  // The words are this set's own, sized for its size; only as many as both sides hold are copied.
  m_count = 0;
  AllocBits();
  std::memcpy(m_words, words, sizeof(Word) * std::clamp(used, 0, m_used));
  maskLastWord();
  CalcNumSet();
}

CVemBitSet& CVemBitSet::operator=(const CVemBitSet& other) {
  if (this == &other) return *this;
  freeWords();
  m_size = other.m_size;
  m_count = other.m_count;
  m_used = other.m_used;
  m_capacity = other.m_capacity;
  if (other.m_words) {
    m_words = allocWords(m_capacity);
    std::memcpy(m_words, other.m_words, sizeof(Word) * m_used);
  }
  return *this;
}

CVemBitSet::~CVemBitSet() { freeWords(); }

void CVemBitSet::freeWords() {
  std::free(m_words);
  m_words = nullptr;
  m_capacity = 0;
  m_used = 0;
}

int CVemBitSet::DesiredSize() const { return m_used - m_used % 32 + 32; }

void CVemBitSet::AllocBits() {
  const int used = NumLongsUsed();
  const int capacity = used - used % 32 + 32;
  m_words = allocWords(capacity);
  m_used = used;
  m_capacity = capacity;
  if (m_size > 0 && allSet()) {
    std::memset(m_words, 0xff, sizeof(Word) * m_used);
    maskLastWord();
  }
}

void CVemBitSet::maskLastWord() {
  if (m_words && m_size % 32) m_words[m_used - 1] &= ~bitsFrom(m_size % 32);
}

void CVemBitSet::CalcNumSet() {
  if (m_words) m_count = countBits(m_words, m_used * 32);
}

int CVemBitSet::IsSet(int i) const {
  if (i < 0 || i >= m_size || m_count <= 0) return 0;
  if (allSet()) return 1;
  return (m_words[i / 32] & bit(i % 32)) ? 1 : 0;
}

void CVemBitSet::Set(int i) {
  if (i < 0 || i >= m_size || allSet()) return;
  if (!m_words) AllocBits();
  Word& w = m_words[i / 32];
  if (!(w & bit(i % 32))) {
    w |= bit(i % 32);
    ++m_count;
  }
}

void CVemBitSet::Clear(int i) {
  if (i < 0 || i >= m_size || m_count == 0) return;
  if (!m_words) AllocBits();
  Word& w = m_words[i / 32];
  if (w & bit(i % 32)) {
    w &= ~bit(i % 32);
    --m_count;
  }
}

void CVemBitSet::SetAll() {
  m_count = m_size;
  if (m_words) {
    std::memset(m_words, 0xff, sizeof(Word) * m_used);
    maskLastWord();
  }
}

void CVemBitSet::ClearAll() {
  m_count = 0;
  if (m_words) std::memset(m_words, 0, sizeof(Word) * m_used);
}

// Sets or clears bits from..to (both inside the set): the partial first word, the whole words
// between and the partial last word.
void CVemBitSet::fillRange(int from, int to, bool value) {
  if (!m_words) AllocBits();
  const int first = from / 32, last = to / 32;
  const Word firstMask = bitsFrom(from % 32);
  const Word lastMask = (to % 32 == 31) ? ~Word(0) : ~bitsFrom(to % 32 + 1);
  auto apply = [&](Word& w, Word mask) { w = value ? (w | mask) : (w & ~mask); };
  if (first == last) {
    apply(m_words[first], firstMask & lastMask);
  } else {
    apply(m_words[first], firstMask);
    for (int k = first + 1; k < last; ++k) m_words[k] = value ? ~Word(0) : 0;
    apply(m_words[last], lastMask);
  }
  CalcNumSet();
}

void CVemBitSet::SetRange(int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, m_size - 1);
  if (m_size == 0 || from > to || allSet()) return;
  if (from == 0 && to == m_size - 1) return SetAll();
  fillRange(from, to, true);
}

void CVemBitSet::ClearRange(int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, m_size - 1);
  if (m_size == 0 || from > to || m_count == 0) return;
  if (from == 0 && to == m_size - 1) return ClearAll();
  fillRange(from, to, false);
}

int CVemBitSet::Count(int i) const {
  i = std::min(i, m_size - 1);
  if (i < 0 || m_count == 0) return 0;
  if (allSet()) return i + 1;
  return countBits(m_words, i + 1);
}

int CVemBitSet::GetNextSet(int i) const {
  const int start = std::max(i + 1, 0);
  if (m_count <= 0 || start >= m_size) return -1;
  if (allSet()) return start;
  int k = start / 32;
  Word w = m_words[k] & bitsFrom(start % 32);
  while (!w) {
    if (++k >= m_used) return -1;
    w = m_words[k];
  }
  return k * 32 + __builtin_ctz(w);
}

int CVemBitSet::GetPrevSet(int i) const {
  const int start = std::min(i - 1, m_size - 1);
  if (m_count <= 0 || start < 0) return -1;
  if (allSet()) return start;
  for (int b = start; b >= 0; --b)
    if (m_words[b / 32] & bit(b % 32)) return b;
  return -1;
}

int CVemBitSet::Equals(const CVemBitSet& other) const {
  if (this == &other) return 1;
  if (m_size != other.m_size || m_count != other.m_count) return 0;
  if (m_size == 0 || m_count == 0 || allSet()) return 1;
  return std::memcmp(m_words, other.m_words, sizeof(Word) * m_used) == 0;
}

int CVemBitSet::And(const CVemBitSet& other) {
  if (m_size != other.m_size) return 0;
  if (m_size == 0 || m_count == 0 || other.allSet()) return 1;
  if (other.m_count == 0) {
    ClearAll();
    return 1;
  }
  const bool wasAllSet = allSet();
  if (!m_words) AllocBits();
  for (int k = 0; k < m_used; ++k) m_words[k] = wasAllSet ? other.m_words[k] : (m_words[k] & other.m_words[k]);
  maskLastWord();
  CalcNumSet();
  return 1;
}

int CVemBitSet::Or(const CVemBitSet& other) {
  if (m_size != other.m_size) return 0;
  if (m_size == 0 || allSet() || other.m_count == 0) return 1;
  if (other.allSet()) {
    SetAll();
    return 1;
  }
  const bool wasClear = m_count == 0;
  if (!m_words) AllocBits();
  for (int k = 0; k < m_used; ++k) m_words[k] = wasClear ? other.m_words[k] : (m_words[k] | other.m_words[k]);
  maskLastWord();
  CalcNumSet();
  return 1;
}

int CVemBitSet::XOr(const CVemBitSet& other) {
  if (m_size != other.m_size) return 0;
  if (m_size == 0 || other.m_count == 0) return 1;
  if (other.allSet()) {
    Not();
    return 1;
  }
  // A uniform all-set set is this one's words made explicit before they are combined.
  const bool wasClear = m_count == 0;
  if (!m_words) AllocBits();
  for (int k = 0; k < m_used; ++k) m_words[k] = wasClear ? other.m_words[k] : (m_words[k] ^ other.m_words[k]);
  maskLastWord();
  CalcNumSet();
  return 1;
}

void CVemBitSet::Not() {
  if (m_words)
    for (int k = 0; k < m_used; ++k) m_words[k] = ~m_words[k];
  maskLastWord();
  m_count = m_size - m_count;
}

void CVemBitSet::SetSize(int n) {
  n = std::max(n, 0);
  if (n == m_size) return;
  if (!m_words) {
    if (n > m_size && m_size > 0 && allSet()) {
      // The grown part is clear, so the set becomes mixed.
      AllocBits();
    } else {
      m_size = n;
      m_count = std::min(m_count, n);
      m_used = 0;
      return;
    }
  }
  if (n < m_size) ClearRange(n, m_size - 1);
  m_size = n;
  m_used = NumLongsUsed();
  if (m_capacity <= m_used) {
    const int capacity = DesiredSize();
    Word* grown = static_cast<Word*>(std::realloc(m_words, sizeof(Word) * capacity));
    if (!grown) throw std::bad_alloc();
    std::memset(grown + m_capacity, 0, sizeof(Word) * (capacity - m_capacity));
    m_words = grown;
    m_capacity = capacity;
  }
}

void CVemBitSet::Extend(int n, int value) {
  if (n <= 0) return;
  if (!m_words && allSet() && value) {
    m_size += n;
    m_count += n;
    return;
  }
  const int old = m_size;
  SetSize(m_size + n);
  if (value) SetRange(old, m_size - 1);
}

void CVemBitSet::Export(Word*& words, int& capacity, int& size, int& count, int& used) const {
  words = m_words;
  capacity = m_capacity;
  size = m_size;
  count = m_count;
  used = m_used;
}
