// CVemString and CVemStringArray: 8-bit strings with the growth rules callers rely on.
#include "corekit/CVemString.h"

#include <strings.h>

#include <cstring>

#include "corekit/CVemUString.h"

namespace {
char g_emptyText[1] = {0};

bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

CVemString::CVemString() : m_chars(new char[1]) { m_chars[0] = '\0'; }

CVemString::CVemString(const char* text) { assign(text, text ? static_cast<int>(std::strlen(text)) : 0); }

CVemString::CVemString(const char* text, int n) {
  int available = text ? static_cast<int>(strnlen(text, n > 0 ? static_cast<size_t>(n) : 0)) : 0;
  assign(text, available);
}

CVemString::CVemString(const CVemString& other) { assign(other.m_chars, other.m_length); }

CVemString CVemString::fromBytes(const char* bytes, int count) {
  CVemString text;
  if (bytes && count > 0) text.assign(bytes, count);
  return text;
}

CVemString::CVemString(const CVemUString& text) {
  CVemUString copy(text);
  const char* bytes = copy.getCharBuffer();
  assign(bytes, static_cast<int>(std::strlen(bytes)));
  copy.releaseCharBuffer();
}

CVemString::~CVemString() { free(); }

void CVemString::free() {
  delete[] m_chars;
  m_chars = nullptr;
  m_length = 0;
  m_capacity = 0;
}

void CVemString::init() { assign(nullptr, 0); }

void CVemString::assign(const char* text, int n) {
  char* chars = new char[n + 1];
  if (n > 0) std::memcpy(chars, text, n);
  chars[n] = '\0';
  delete[] m_chars;
  m_chars = chars;
  m_length = n;
  m_capacity = n;
}

void CVemString::append(const char* text, int n) {
  if (n <= 0) return;
  if (!m_chars) assign(nullptr, 0);
  if (m_length + n < m_capacity) {
    std::memcpy(m_chars + m_length, text, n);
  } else {
    int capacity = n + 2 * m_length;
    char* chars = new char[capacity + 1];
    std::memcpy(chars, m_chars, m_length);
    std::memcpy(chars + m_length, text, n);
    delete[] m_chars;
    m_chars = chars;
    m_capacity = capacity;
  }
  m_length += n;
  m_chars[m_length] = '\0';
}

CVemString& CVemString::operator=(const char* text) {
  if (text == m_chars) return *this;
  // Copy first: `text` may point into this string's own buffer.
  CVemString copy(text);
  std::swap(m_chars, copy.m_chars);
  std::swap(m_length, copy.m_length);
  std::swap(m_capacity, copy.m_capacity);
  return *this;
}

CVemString& CVemString::operator=(const CVemString& other) {
  if (this != &other) assign(other.m_chars, other.m_length);
  return *this;
}

CVemString& CVemString::operator=(const CVemUString& text) {
  CVemString copy(text);
  return *this = copy;
}

CVemString& CVemString::operator+=(const char* text) {
  if (!text) return *this;
  if (m_chars && text >= m_chars && text <= m_chars + m_length) {
    CVemString copy(text);
    return *this += copy;
  }
  append(text, static_cast<int>(std::strlen(text)));
  return *this;
}

CVemString& CVemString::operator+=(const CVemString& text) {
  if (&text == this) {
    CVemString copy(text);
    append(copy.m_chars, copy.m_length);
  } else {
    append(text.m_chars, text.m_length);
  }
  return *this;
}

CVemString& CVemString::operator+=(char c) {
  if (c == '\0') return *this;
  if (!m_chars) assign(nullptr, 0);
  if (m_length == m_capacity) {
    char* chars = new char[2 * m_length + 2];
    std::memcpy(chars, m_chars, m_length);
    delete[] m_chars;
    m_chars = chars;
    m_capacity += m_length + 1;
  }
  m_chars[m_length++] = c;
  m_chars[m_length] = '\0';
  return *this;
}

CVemString& CVemString::operator+=(const CVemUString& text) {
  CVemString converted(text);
  return *this += converted;
}

CVemString CVemString::operator+(const CVemString& text) const {
  CVemString result(*this);
  result += text;
  return result;
}

CVemString CVemString::operator+(const CVemUString& text) const {
  CVemString result(*this);
  result += text;
  return result;
}

CVemString CVemString::operator+(const char* text) const {
  CVemString result(*this);
  result += text;
  return result;
}

CVemString::operator const char*() const { return m_chars ? m_chars : g_emptyText; }

CVemString::operator char*() { return m_chars ? m_chars : g_emptyText; }

char CVemString::at(int i) const {
  if (i < 0 || i > m_length || !m_chars) return 0;
  return m_chars[i];
}

bool CVemString::operator==(const char* text) const { return equals(CVemString(text), 0) == 1; }

bool CVemString::operator==(const CVemString& other) const { return equals(other, 0) == 1; }

int CVemString::equals(const CVemString& other, int caseSensitive) const {
  if (!m_chars && !other.m_chars) return 1;
  if (!m_chars) return other.m_length == 0 ? 1 : 0;
  if (!other.m_chars) return m_length == 0 ? 1 : 0;
  int compared = caseSensitive ? std::strcmp(m_chars, other.m_chars) : ::strcasecmp(m_chars, other.m_chars);
  return compared == 0 ? 1 : 0;
}

void CVemString::trim(char c) {
  if (!m_chars || m_length == 0) return;
  int start = 0;
  while (start < m_length && m_chars[start] == c) ++start;
  int end = m_length;
  while (end > start && m_chars[end - 1] == c) --end;
  std::memmove(m_chars, m_chars + start, end - start);
  m_length = end - start;
  m_chars[m_length] = '\0';
}

void CVemString::trimAt(int pos) {
  if (!m_chars || pos < 0 || pos >= m_length) return;
  m_length = pos;
  m_chars[m_length] = '\0';
}

void CVemString::trimAt(char c) {
  if (!m_chars) return;
  const char* found = std::strchr(m_chars, c);
  if (found && c != '\0') trimAt(static_cast<int>(found - m_chars));
}

void CVemString::stripQuotes() {
  if (m_length < 2 || m_chars[0] != '"' || m_chars[m_length - 1] != '"') return;
  std::memmove(m_chars, m_chars + 1, m_length - 2);
  m_length -= 2;
  m_chars[m_length] = '\0';
}

int CVemString::subtractFile() {
  for (int i = m_length - 1; i >= 1; --i) {
    if (!isSeparator(m_chars[i])) continue;
    if (m_chars[i - 1] == ':') {
      trimAt(i + 1);
      return 1;
    }
    trimAt(i);
    return 0;
  }
  return 0;
}

void CVemString::addFile(const CVemString& name) {
  if (m_length > 0 && !isSeparator(m_chars[m_length - 1])) *this += '/';
  *this += name;
}

void CVemString::parse(char sep, CVemStringArray& out) const {
  out.clear();
  int start = 0;
  for (int i = 0; i <= m_length; ++i) {
    if (i < m_length && m_chars[i] != sep) continue;
    if (i > start) out.add(CVemString(m_chars + start, i - start));
    start = i + 1;
  }
}

std::ostream& operator<<(std::ostream& out, const CVemString& s) { return out << static_cast<const char*>(s); }

CVemStringArray::CVemStringArray(int capacity) {
  if (capacity > 0) reserve(capacity);
}

CVemStringArray::CVemStringArray(const CVemStringArray& other) { *this = other; }

CVemStringArray& CVemStringArray::operator=(const CVemStringArray& other) {
  if (this == &other) return *this;
  clear();
  reserve(other.m_capacity);
  for (int i = 0; i < other.m_count; ++i) m_items[i] = other.m_items[i];
  m_count = other.m_count;
  return *this;
}

CVemStringArray::~CVemStringArray() { clear(); }

void CVemStringArray::clear() {
  delete[] m_items;
  m_items = nullptr;
  m_count = 0;
  m_capacity = 0;
}

void CVemStringArray::reserve(int capacity) {
  if (capacity <= m_capacity) return;
  CVemString* items = new CVemString[capacity];
  for (int i = 0; i < m_count; ++i) items[i] = m_items[i];
  delete[] m_items;
  m_items = items;
  m_capacity = capacity;
}

CVemString CVemStringArray::get(int i) const {
  if (i < 0 || i >= m_count) return CVemString();
  return m_items[i];
}

void CVemStringArray::set(const CVemString* items, int n) {
  clear();
  if (n <= 0 || !items) return;
  reserve(n);
  for (int i = 0; i < n; ++i) m_items[i] = items[i];
  m_count = n;
}

void CVemStringArray::setString(const CVemString& s, int i) {
  if (i >= 0 && i < m_count) m_items[i] = s;
}

void CVemStringArray::add(const CVemString& s) {
  if (m_count == m_capacity) reserve(m_capacity + 32);
  m_items[m_count++] = s;
}

int CVemStringArray::find(const CVemString& s) const {
  for (int i = 0; i < m_count; ++i)
    if (m_items[i].equals(s, 0)) return i;
  return -1;
}
