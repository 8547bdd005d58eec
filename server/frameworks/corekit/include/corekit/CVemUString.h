// The text type of every map-server interface: an ICU string with 8-bit and
// UTF-8 buffers, path operations, XML escaping, splitting and number parsing.
#pragma once
#include <unicode/unistr.h>

#include <cstdint>

#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/corekit_export.h"

class CFormatter;
class CVemString;
class CVemUStringArray;

class COREKIT_EXPORT CVemUString : public icu::UnicodeString {
 public:
  VEM_CLASS_ALLOCATOR

  CVemUString();
  explicit CVemUString(long capacity);
  explicit CVemUString(UChar ch);
  CVemUString(const UChar* text);  // NOLINT: implicit like the ICU base
  CVemUString(const UChar* text, long length);
  // A read-only alias of the caller's buffer: no copy until the string changes.
  CVemUString(int isTerminated, const UChar* text, long length);
  // 8-bit text in the named code page; a null code page is ICU's default converter.
  CVemUString(const char* text, const char* codepage = nullptr);  // NOLINT
  CVemUString(const char* text, long length, const char* codepage);
  CVemUString(const icu::UnicodeString& other);  // NOLINT
  CVemUString(const CVemUString& other);
  ~CVemUString() override;

  CVemUString& operator=(const CVemUString& other);
  CVemUString& operator=(const icu::UnicodeString& other);
  // A null text leaves the string unchanged.
  CVemUString& operator=(const char* text);
  CVemUString& operator=(const UChar* text);

  CVemUString operator+(const CVemUString& other) const;
  CVemUString operator+(const char* text) const;
  CVemUString operator+(const UChar* text) const;
  CVemUString operator+(const CVemString& text) const;

  // Paths: '/' is written, both '/' and '\' are read as separators.
  void addFile(const CVemUString& name);
  void addFile(const UChar* name, long length = -1);
  void correctPath();
  int subtractFile();
  int subtractPath();

  // 8-bit text from UTF-16 position `start`, in `codepage` (null: ICU's default).
  // The buffer stays valid until releaseCharBuffer, the next call or destruction.
  const char* getCharBuffer(const char* codepage = nullptr, long start = 0);
  const char* getUTF8EncodedBuffer();
  void releaseCharBuffer();
  void setUTF8String(const char* text, int length = -1);
  // The terminated UTF-16 text.
  using icu::UnicodeString::getBuffer;
  const UChar* getBuffer() const;

  void Escape();
  void unEscape();
  void strip();

  void setFormatter(CFormatter* formatter);
  // The attached formatter, without a reference.
  CFormatter* getFormatter() const { return m_formatter.get(); }
  double toDouble();
  int toInt();
  long toLong();
  int64_t toLongLong();

  void parse(UChar sep, CVemUStringArray& out) const;
  void parse(const CVemUString& seps, CVemUStringArray& out) const;
  // 1 when the texts are equal once both are lower-cased in the default locale, else 0.
  int isEqualTo(const CVemUString& other) const;
  int isEqualTo(long start, long length, const CVemUString& other) const;

 protected:
  // The conversion into a new buffer the caller frees with delete[]; null for an empty string.
  COREKIT_NO_EXPORT char* getCharBuffer_internal(const char* codepage, long start) const;

 private:
  COREKIT_NO_EXPORT char* takeBuffer(char* fresh, const char* pendingMessage);
  // The text as a number: through the attached formatter, else as the run time reads it.
  template <class T, class Parse, class Read>
  T toNumber(Parse parse, Read read);

  char* m_pending = nullptr;
  VemRef<CFormatter> m_formatter;
  uint32_t m_emptyTerminator = 0;
};
