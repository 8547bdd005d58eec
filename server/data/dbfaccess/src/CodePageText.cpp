// Converters by name, opened once per thread and kept while the name stays the same: opening
// one per compared value would cost more than the comparison.
#include "CodePageText.h"

#include <unicode/ucnv.h>

namespace dbfaccess {

namespace {

class CachedConverter {
 public:
  ~CachedConverter() {
    if (m_converter) ucnv_close(m_converter);
  }
  UConverter* get(const char* codePage) {
    const std::string name = codePage ? codePage : "";
    if (m_converter && name == m_name) {
      ucnv_reset(m_converter);
      return m_converter;
    }
    if (m_converter) ucnv_close(m_converter);
    m_converter = nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.empty() ? nullptr : name.c_str(), &status);
    if (U_FAILURE(status)) return nullptr;
    m_converter = converter;
    m_name = name;
    return m_converter;
  }

 private:
  UConverter* m_converter = nullptr;
  std::string m_name;
};

thread_local CachedConverter t_converter;

}  // namespace

bool toUnicode(const char* bytes, int32_t length, const char* codePage, icu::UnicodeString& out, bool* cut) {
  out.remove();
  if (cut) *cut = false;
  UConverter* converter = t_converter.get(codePage);
  if (!converter) return false;
  if (length == 0) return true;
  // Each byte gives at most two UTF-16 units, and a cut character one substitute.
  const int32_t capacity = 2 * length + 2;
  UChar* buffer = out.getBuffer(capacity);
  if (!buffer) return false;
  UChar* target = buffer;
  const char* source = bytes;
  UErrorCode status = U_ZERO_ERROR;
  // Converted without flushing first, so that a character cut at the end stays pending and
  // can be told from a whole one; the flush then writes its substitute.
  ucnv_toUnicode(converter, &target, buffer + capacity, &source, bytes + length, nullptr, false, &status);
  if (cut && U_SUCCESS(status)) *cut = ucnv_toUCountPending(converter, &status) > 0;
  ucnv_toUnicode(converter, &target, buffer + capacity, &source, source, nullptr, true, &status);
  out.releaseBuffer(U_SUCCESS(status) ? static_cast<int32_t>(target - buffer) : 0);
  return U_SUCCESS(status);
}

bool fromUnicode(const icu::UnicodeString& text, const char* codePage, std::string& out) {
  out.clear();
  UConverter* converter = t_converter.get(codePage);
  if (!converter) return false;
  if (text.isEmpty()) return true;
  UErrorCode status = U_ZERO_ERROR;
  int32_t capacity = UCNV_GET_MAX_BYTES_FOR_STRING(text.length(), ucnv_getMaxCharSize(converter));
  out.resize(static_cast<size_t>(capacity));
  const int32_t bytes = ucnv_fromUChars(converter, out.data(), capacity, text.getBuffer(), text.length(), &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(bytes));
  return true;
}

}  // namespace dbfaccess
