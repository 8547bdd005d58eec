// CVemUString: conversions, paths, escaping, splitting and number parsing.
#include "corekit/CVemUString.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "corekit/CFormatter.h"
#include "corekit/CVemString.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/VemFrameworks.h"

namespace {

bool isSeparator(UChar c) { return c == u'/' || c == u'\\'; }

// Position of the last path separator, or -1.
int32_t lastSeparator(const icu::UnicodeString& s) {
  for (int32_t i = s.length() - 1; i >= 0; --i)
    if (isSeparator(s.charAt(i))) return i;
  return -1;
}

// True when the default converter reads every byte below 0x80 as the UTF-16 unit of the same
// value and writes those units back as the same bytes (UTF-8, ASCII, the ISO-8859 and
// Windows code pages): ASCII text then converts without a converter. ICU lets the default
// change only at start-up, before any conversion, so the answer is taken once.
bool defaultConverterKeepsAscii() {
  static const bool keeps = [] {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(nullptr, &status);
    if (U_FAILURE(status)) return false;
    char bytes[0x80];
    UChar units[0x80];
    for (int i = 0; i < 0x80; ++i) {
      bytes[i] = static_cast<char>(i);
      units[i] = static_cast<UChar>(i);
    }
    UChar read[0x80 + 1];
    const int32_t readCount = ucnv_toUChars(converter, read, 0x80 + 1, bytes, 0x80, &status);
    char written[0x80 + 1];
    const int32_t writtenCount =
        U_SUCCESS(status) ? ucnv_fromUChars(converter, written, 0x80 + 1, units, 0x80, &status) : 0;
    ucnv_close(converter);
    return U_SUCCESS(status) && readCount == 0x80 && writtenCount == 0x80 &&
           std::memcmp(read, units, sizeof units) == 0 && std::memcmp(written, bytes, sizeof bytes) == 0;
  }();
  return keeps;
}

template <class Unit>
bool allAscii(const Unit* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i)
    if (static_cast<uint32_t>(text[i]) >= 0x80) return false;
  return true;
}

// Converts UTF-16 to 8-bit text in a code page into a buffer sized for the
// converter's widest character, so the text always fits in one pass.
char* convertToCodepage(const UChar* text, int32_t length, const char* codepage) {
  if (!codepage && allAscii(text, length) && defaultConverterKeepsAscii()) {
    char* buffer = new char[length + 1];
    for (int32_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(text[i]);
    buffer[length] = '\0';
    return buffer;
  }
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(codepage, &status);
  if (U_FAILURE(status)) return nullptr;
  int32_t capacity = UCNV_GET_MAX_BYTES_FOR_STRING(length, ucnv_getMaxCharSize(converter)) + 1;
  char* buffer = new char[capacity];
  int32_t written = ucnv_fromUChars(converter, buffer, capacity, text, length, &status);
  ucnv_close(converter);
  if (U_FAILURE(status) || written < 0) written = 0;
  buffer[written] = '\0';
  return buffer;
}

// Opening a converter takes ICU's process-wide converter-cache lock, which every thread
// reading tag names and literals would otherwise queue on: ASCII text in the default code
// page is widened byte by byte instead, with the same result.
void assignFromCodepage(icu::UnicodeString& target, const char* text, int32_t length, const char* codepage) {
  if (length < 0) length = static_cast<int32_t>(std::strlen(text));
  if (!codepage && allAscii(text, length) && defaultConverterKeepsAscii()) {
    UChar* out = target.getBuffer(length + 1);
    for (int32_t i = 0; i < length; ++i) out[i] = static_cast<UChar>(static_cast<unsigned char>(text[i]));
    target.releaseBuffer(length);
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(codepage, &status);
  if (U_FAILURE(status)) {
    target.remove();
    return;
  }
  int32_t capacity = length + 1;
  UChar* out = target.getBuffer(capacity);
  int32_t units = ucnv_toUChars(converter, out, capacity, text, length, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // A code page whose bytes widen into more UTF-16 units than there were bytes.
    target.releaseBuffer(0);
    capacity = units + 1;
    status = U_ZERO_ERROR;
    ucnv_reset(converter);
    out = target.getBuffer(capacity);
    units = ucnv_toUChars(converter, out, capacity, text, length, &status);
  }
  ucnv_close(converter);
  target.releaseBuffer(U_SUCCESS(status) ? units : 0);
}

constexpr UChar asciiLower(UChar c) { return c >= u'A' && c <= u'Z' ? static_cast<UChar>(c + 0x20) : c; }

// Whether `a` and `b` are equal after lower-casing, answered without copies where the
// answer is certain: 1 or 0 for texts of ASCII only, -1 where the full lower-casing in the
// default locale must decide. Any non-ASCII unit can change how its neighbours lower
// (final sigma, a dotted capital I, Lithuanian accents), and an ASCII 'I' lowers to a
// dotless i in Turkish and Azeri, so both go the slow way.
int asciiLowerEqual(const UChar* a, int32_t aLength, const UChar* b, int32_t bLength) {
  if (!a || !b) return -1;  // a bogus string
  if (aLength != bLength) return allAscii(a, aLength) && allAscii(b, bLength) ? 0 : -1;
  int32_t i = 0;
  for (; i < aLength; ++i) {
    const UChar x = a[i], y = b[i];
    if ((x | y) >= 0x80) return -1;
    if (x == y) continue;
    const UChar lowerX = asciiLower(x), lowerY = asciiLower(y);
    if (lowerX != lowerY) break;
    if (lowerX == u'i') return -1;
  }
  if (i == aLength) return 1;
  return allAscii(a + i, aLength - i) && allAscii(b + i, bLength - i) ? 0 : -1;
}

int lowerEqual(const icu::UnicodeString& a, const icu::UnicodeString& b) {
  const int quick = asciiLowerEqual(a.getBuffer(), a.length(), b.getBuffer(), b.length());
  if (quick >= 0) return quick;
  icu::UnicodeString lowerA(a), lowerB(b);
  return lowerA.toLower() == lowerB.toLower() ? 1 : 0;
}

}  // namespace

CVemUString::CVemUString() = default;

CVemUString::CVemUString(long capacity)
    : icu::UnicodeString(static_cast<int32_t>(capacity > 0 ? capacity : 0), UChar32(0), 0) {}

CVemUString::CVemUString(UChar ch) : icu::UnicodeString(ch) {}

CVemUString::CVemUString(const UChar* text) : icu::UnicodeString(text) {}

CVemUString::CVemUString(const UChar* text, long length) : icu::UnicodeString(text, static_cast<int32_t>(length)) {}

CVemUString::CVemUString(int isTerminated, const UChar* text, long length)
    : icu::UnicodeString(static_cast<UBool>(isTerminated != 0), icu::ConstChar16Ptr(text),
                         static_cast<int32_t>(length)) {}

CVemUString::CVemUString(const char* text, const char* codepage) {
  if (text) assignFromCodepage(*this, text, -1, codepage);
}

CVemUString::CVemUString(const char* text, long length, const char* codepage) {
  if (text) assignFromCodepage(*this, text, static_cast<int32_t>(length), codepage);
}

CVemUString::CVemUString(const icu::UnicodeString& other) : icu::UnicodeString(other) {}

CVemUString::CVemUString(const CVemUString& other) : icu::UnicodeString(other), m_formatter(other.m_formatter) {}

CVemUString::~CVemUString() { delete[] m_pending; }

CVemUString& CVemUString::operator=(const CVemUString& other) {
  if (this == &other) return *this;
  icu::UnicodeString::operator=(other);
  m_formatter = other.m_formatter;
  return *this;
}

CVemUString& CVemUString::operator=(const icu::UnicodeString& other) {
  icu::UnicodeString::operator=(other);
  return *this;
}

CVemUString& CVemUString::operator=(const char* text) {
  if (text) assignFromCodepage(*this, text, -1, nullptr);
  return *this;
}

CVemUString& CVemUString::operator=(const UChar* text) {
  icu::UnicodeString::operator=(icu::UnicodeString(text));
  return *this;
}

CVemUString CVemUString::operator+(const CVemUString& other) const {
  CVemUString result(*this);
  result.append(other);
  return result;
}

CVemUString CVemUString::operator+(const char* text) const {
  CVemUString result(*this);
  if (text) result.append(CVemUString(text));
  return result;
}

CVemUString CVemUString::operator+(const UChar* text) const {
  CVemUString result(*this);
  if (text) result.append(icu::UnicodeString(text));
  return result;
}

CVemUString CVemUString::operator+(const CVemString& text) const { return *this + static_cast<const char*>(text); }

void CVemUString::addFile(const CVemUString& name) {
  if (isEmpty() || !isSeparator(charAt(length() - 1))) append(u'/');
  append(name);
}

void CVemUString::addFile(const UChar* name, long length) { addFile(CVemUString(name, length < 0 ? -1L : length)); }

void CVemUString::correctPath() { findAndReplace(icu::UnicodeString(u'\\'), icu::UnicodeString(u'/')); }

int CVemUString::subtractFile() {
  int32_t i = lastSeparator(*this);
  if (i == 0) return 0;
  if (i < 0) {
    remove();
    return 0;
  }
  if (charAt(i - 1) == u':') {
    remove(i + 1);
    return 1;
  }
  remove(i);
  return 0;
}

int CVemUString::subtractPath() {
  int32_t i = lastSeparator(*this);
  if (i == 0) return 0;
  if (i > 0) remove(0, i + 1);
  return 1;
}

char* CVemUString::takeBuffer(char* fresh, const char* pendingMessage) {
  if (m_pending) {
    printMsg(VEM_MSG_ERROR, CVemUString(pendingMessage));
    delete[] m_pending;
  }
  m_pending = fresh;
  return fresh;
}

const char* CVemUString::getCharBuffer(const char* codepage, long start) {
  char* fresh = getCharBuffer_internal(codepage, start);
  if (!fresh) {
    // An empty text still closes out a pending buffer, so the report rule holds.
    takeBuffer(nullptr, "CVemUString::getCharBuffer() - previous buffer was not released");
    return reinterpret_cast<const char*>(&m_emptyTerminator);
  }
  return takeBuffer(fresh, "CVemUString::getCharBuffer() - previous buffer was not released");
}

const char* CVemUString::getUTF8EncodedBuffer() {
  const char* message = "CVemUString::getCharUTF8EncodedBuffer() - previous buffer was not released";
  if (isEmpty()) {
    takeBuffer(nullptr, message);
    return reinterpret_cast<const char*>(&m_emptyTerminator);
  }
  int32_t capacity = length() * 3 + 1;
  char* buffer = new char[capacity];
  UErrorCode status = U_ZERO_ERROR;
  int32_t written = 0;
  u_strToUTF8(buffer, capacity, &written, getBuffer(), length(), &status);
  if (U_FAILURE(status)) written = 0;
  buffer[written] = '\0';
  return takeBuffer(buffer, message);
}

void CVemUString::releaseCharBuffer() {
  delete[] m_pending;
  m_pending = nullptr;
}

char* CVemUString::getCharBuffer_internal(const char* codepage, long start) const {
  if (start < 0) start = 0;
  if (isEmpty() || start >= length()) return nullptr;
  const UChar* text = icu::UnicodeString::getBuffer();
  return convertToCodepage(text + start, length() - static_cast<int32_t>(start), codepage);
}

void CVemUString::setUTF8String(const char* text, int length) {
  if (!text || !*text) {
    remove();
    return;
  }
  if (length < 1) length = static_cast<int>(std::strlen(text));
  std::unique_ptr<UChar[]> units(new UChar[length + 1]);
  UErrorCode status = U_ZERO_ERROR;
  int32_t decoded = 0;
  u_strFromUTF8(units.get(), length + 1, &decoded, text, length, &status);
  if (U_FAILURE(status)) {
    remove();
    return;
  }
  units[decoded] = 0;
  icu::UnicodeString::operator=(icu::UnicodeString(units.get()));
}

const UChar* CVemUString::getBuffer() const {
  if (isEmpty()) return reinterpret_cast<const UChar*>(&m_emptyTerminator);
  return const_cast<CVemUString*>(this)->getTerminatedBuffer();
}

namespace {

// The five markup characters, and the three white-space characters that an XML reader would
// otherwise turn into blanks inside attribute values (a where clause keeps its line breaks).
const char16_t* escapeOf(char16_t c) {
  switch (c) {
    case u'&':
      return u"&amp;";
    case u'\'':
      return u"&apos;";
    case u'"':
      return u"&quot;";
    case u'<':
      return u"&lt;";
    case u'>':
      return u"&gt;";
    case u'\t':
      return u"&#9;";
    case u'\n':
      return u"&#10;";
    case u'\r':
      return u"&#13;";
    default:
      return nullptr;
  }
}

struct Entity {
  const char16_t* text;
  int32_t length;
  char16_t character;
};
const Entity kEntities[] = {
    {u"&amp;", 5, u'&'}, {u"&apos;", 6, u'\''}, {u"&quot;", 6, u'"'}, {u"&lt;", 4, u'<'},
    {u"&gt;", 4, u'>'},  {u"&#9;", 4, u'\t'},   {u"&#10;", 5, u'\n'}, {u"&#13;", 5, u'\r'},
};

}  // namespace

// Linear however many characters need escaping: one pass measures, one writes into a buffer of
// the exact size.
void CVemUString::Escape() {
  const int32_t n = length();
  const char16_t* text = getBuffer();
  int64_t size = 0;
  for (int32_t i = 0; i < n; ++i) {
    const char16_t* entity = escapeOf(text[i]);
    size += entity ? std::char_traits<char16_t>::length(entity) : 1;
  }
  if (size == n) return;
  if (size > INT32_MAX) return setToBogus();  // larger than any string can be: fails as ICU does
  icu::UnicodeString out;
  char16_t* write = out.getBuffer(static_cast<int32_t>(size));
  if (!write) return setToBogus();
  for (int32_t i = 0; i < n; ++i) {
    if (const char16_t* entity = escapeOf(text[i])) {
      while (*entity) *write++ = *entity++;
    } else {
      *write++ = text[i];
    }
  }
  out.releaseBuffer(static_cast<int32_t>(size));
  icu::UnicodeString::operator=(std::move(out));
}

// The reverse of Escape in one pass; the output is never read again, so "&amp;lt;" gives "&lt;".
void CVemUString::unEscape() {
  const int32_t n = length();
  const char16_t* text = getBuffer();
  if (indexOf(u'&') < 0) return;
  icu::UnicodeString out;
  char16_t* const start = out.getBuffer(n);  // unescaping never lengthens the text
  if (!start) return setToBogus();
  char16_t* write = start;
  for (int32_t i = 0; i < n;) {
    const Entity* found = nullptr;
    if (text[i] == u'&') {
      for (const Entity& entity : kEntities) {
        if (n - i >= entity.length && std::char_traits<char16_t>::compare(text + i, entity.text, entity.length) == 0) {
          found = &entity;
          break;
        }
      }
    }
    if (found) {
      *write++ = found->character;
      i += found->length;
    } else {
      *write++ = text[i++];
    }
  }
  out.releaseBuffer(static_cast<int32_t>(write - start));
  icu::UnicodeString::operator=(std::move(out));
}

void CVemUString::strip() {
  int32_t end = length();
  while (end > 1 && u_isspace(charAt(end - 1))) --end;
  truncate(end);
}

void CVemUString::setFormatter(CFormatter* formatter) { m_formatter.assignShared(formatter); }

template <class T, class Parse, class Read>
T CVemUString::toNumber(Parse parse, Read read) {
  T value = 0;
  if (m_formatter) {
    (m_formatter.get()->*parse)(*this, value);
    return value;
  }
  if (isEmpty()) return 0;
  std::unique_ptr<char[]> text(getCharBuffer_internal(nullptr, 0));
  return text ? static_cast<T>(read(text.get())) : 0;
}

double CVemUString::toDouble() { return toNumber<double>(&CFormatter::str2double, std::atof); }

int CVemUString::toInt() { return toNumber<int>(&CFormatter::str2int, std::atoi); }

long CVemUString::toLong() { return toNumber<long>(&CFormatter::str2long, std::atol); }

int64_t CVemUString::toLongLong() { return toNumber<int64_t>(&CFormatter::str2longlong, std::atoll); }

void CVemUString::parse(UChar sep, CVemUStringArray& out) const { parse(CVemUString(sep), out); }

void CVemUString::parse(const CVemUString& seps, CVemUStringArray& out) const {
  // One pass over the text: a piece ends at the first character that is any of the
  // separators (the nearest occurrence of each, taken together). Searching the rest of
  // the text once per separator and piece would be quadratic in long request lists.
  const int32_t n = length();
  auto isSeparatorChar = [&seps](UChar c) { return seps.indexOf(c) >= 0; };
  int32_t a = 0;
  for (int32_t i = 0; i <= n; ++i) {
    if (i < n && !isSeparatorChar(charAt(i))) continue;
    if (i > a) {
      CVemUString piece(icu::UnicodeString(*this, a, i - a));
      piece.setFormatter(m_formatter.get());
      out.add(piece);
    }
    a = i + 1;
  }
}

int CVemUString::isEqualTo(const CVemUString& other) const { return lowerEqual(*this, other); }

int CVemUString::isEqualTo(long start, long length, const CVemUString& other) const {
  // The alias pins start and length as the substring constructor does.
  return lowerEqual(tempSubString(static_cast<int32_t>(start), static_cast<int32_t>(length)), other);
}
