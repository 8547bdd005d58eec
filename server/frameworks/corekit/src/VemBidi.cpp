// Right-to-left reordering over the bytes of the single-byte Hebrew code page: a class per
// byte, resolution of numbers, separators and neutrals, mirroring, and reversal of runs.
#include "corekit/VemBidi.h"

#include <unicode/locid.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "corekit/VemFrameworks.h"

namespace {

// The code page whose bytes the class table describes: Latin letters and digits in the lower
// half, Hebrew points and letters from 0xC0, and the left-to-right and right-to-left marks at
// 0xFD and 0xFE.
const char kCodePage[] = "cp1255";

enum BidiClass : unsigned char { L, R, EN, AN, CS, CUR, SEP, N };

BidiClass classOf(unsigned char b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == 0xFD || b == 0xFF) return L;
  if ((b >= 0xC0 && b <= 0xFC) || b == 0xFE) return R;
  if (b >= '0' && b <= '9') return EN;
  if (b >= 0xB0 && b <= 0xB9) return AN;
  if (b && std::strchr("+,-./:", b)) return CS;
  if (b == '$' || b == 0xA4) return CUR;
  if (b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D) return SEP;
  return N;
}

char mirrorOf(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '<':
      return '>';
    case '>':
      return '<';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    default:
      return c;
  }
}

// Reorders the bytes of one right-to-left paragraph so that, reversed as a whole afterwards,
// they read in visual order.
void reorder(std::string& b) {
  const size_t n = b.size();
  // One class per byte and a closing R at position n.
  std::vector<BidiClass> cls(n + 1, R);
  for (size_t i = 0; i < n; ++i) cls[i] = classOf(static_cast<unsigned char>(b[i]));

  // Digits in right-to-left context are numbers of that context; a segment separator starts a
  // new right-to-left segment.
  bool rightToLeft = true;
  for (size_t i = 0; i < n; ++i) {
    if (cls[i] == L) {
      rightToLeft = false;
    } else if (cls[i] == R) {
      rightToLeft = true;
    } else if (cls[i] == EN && rightToLeft) {
      cls[i] = AN;
    } else if (cls[i] == SEP) {
      cls[i] = R;
      rightToLeft = true;
    }
  }
  // Separators inside a number, and a currency sign before one, belong to the number.
  for (size_t i = 1; i + 1 < n; ++i) {
    if (cls[i] != CS) continue;
    if (cls[i - 1] == EN && cls[i + 1] == EN) cls[i] = EN;
    if (cls[i - 1] == AN && cls[i + 1] == AN) cls[i] = AN;
  }
  for (size_t i = 0; i + 1 < n; ++i)
    if (cls[i] == CUR && (cls[i + 1] == EN || cls[i + 1] == AN)) cls[i] = cls[i + 1];
  for (size_t i = 0; i < n; ++i)
    if (cls[i] == CS || cls[i] == CUR) cls[i] = N;

  // Neutrals take R unless they lie between two left-to-right items.
  BidiClass lastStrong = R;
  size_t pending = n + 1;  // start of the open run of neutrals; n + 1 when none is open
  auto closeRun = [&](size_t end, BidiClass to) {
    if (pending > n) return;
    std::fill(cls.begin() + pending, cls.begin() + end, to);
    pending = n + 1;
  };
  for (size_t i = 0; i <= n; ++i) {
    if (cls[i] == L || cls[i] == EN) {
      lastStrong = L;
      closeRun(i, L);
    } else if (cls[i] == R || cls[i] == AN) {
      lastStrong = R;
      closeRun(i, R);
    } else if (lastStrong == R) {
      cls[i] = R;
    } else if (pending > n) {
      pending = i;
    }
  }

  // Mirror brackets of right-to-left text; reverse each left-to-right run and each number run,
  // so the final reversal restores their reading order.
  size_t i = 0;
  while (i < n) {
    if (cls[i] == R) {
      b[i] = mirrorOf(b[i]);
      ++i;
      continue;
    }
    const bool number = cls[i] == AN;
    size_t end = i;
    while (end < n && (number ? cls[end] == AN : (cls[end] == L || cls[end] == EN))) ++end;
    if (end == i) {
      ++i;
      continue;
    }
    std::reverse(b.begin() + i, b.begin() + end);
    i = end;
  }
}

struct ConverterClose {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// A converter of the code page that stops at a character it cannot map instead of
// substituting one, so that no text is ever changed by losing characters.
Converter openStrictConverter(UErrorCode& status) {
  Converter conv(ucnv_open(kCodePage, &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  return U_SUCCESS(status) ? std::move(conv) : nullptr;
}

}  // namespace

void initBidiSupport(int on) {
  if (!on) {
    vemora_setRightToLeft(false);
    return;
  }
  const char* locale = icu::Locale::getDefault().getName();
  if (!std::strcmp(locale, "he_IL") || !std::strcmp(locale, "he")) vemora_setRightToLeft(true);
}

void correctBidiString(CVemUString& text) {
  if (text.isEmpty() || !vemora_isRightToLeft()) return;
  UErrorCode status = U_ZERO_ERROR;
  Converter conv = openStrictConverter(status);
  if (!conv) {
    // ICU's data lacks the code page: the text stays in logical order, and the reason is told.
    printFmt(VEM_MSG_ERROR, "correctBidiString: code page %s cannot be opened: %s", kCodePage, u_errorName(status));
    return;
  }
  // A single-byte code page gives one byte per UTF-16 unit at most.
  std::string bytes(static_cast<size_t>(text.length()), '\0');
  const int32_t length = ucnv_fromUChars(conv.get(), bytes.data(), static_cast<int32_t>(bytes.size()), text.getBuffer(),
                                         text.length(), &status);
  if (U_FAILURE(status) || length == 0) return;
  bytes.resize(static_cast<size_t>(length));
  reorder(bytes);
  std::reverse(bytes.begin(), bytes.end());

  std::vector<UChar> wide(bytes.size() + 1);
  const int32_t wideLength = ucnv_toUChars(conv.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                                           static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return;
  text = CVemUString(wide.data(), wideLength);
}
