// VemConsoleErrorHandler: keyed messages become the key and their arguments,
// written as default log lines on standard output.
#include "corekit/VemConsoleErrorHandler.h"

#include <unicode/msgfmt.h>

#include <cstdio>

#include "corekit/VemLogLine.h"

bool vemora_formatArguments(CVemUString& out, const icu::Formattable* a0, const icu::Formattable* a1,
                            const icu::Formattable* a2) {
  const icu::Formattable* given[3] = {a0, a1, a2};
  int count = a2 ? 3 : a1 ? 2 : a0 ? 1 : 0;
  if (count == 0) return false;
  static const char16_t* const patterns[3] = {u"{0}", u"{0} {1}", u"{0} {1} {2}"};
  icu::Formattable values[3];
  for (int i = 0; i < count; ++i)
    if (given[i]) values[i] = *given[i];
  UErrorCode status = U_ZERO_ERROR;
  icu::MessageFormat format(icu::UnicodeString(patterns[count - 1]), status);
  if (U_FAILURE(status)) return false;
  icu::FieldPosition position;
  icu::UnicodeString text;
  format.format(values, count, text, position, status);
  if (U_FAILURE(status)) return false;
  out = text;
  return true;
}

void* VemConsoleErrorHandler::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
  addRef();
  return static_cast<IVemErrorHandler*>(this);
}

void VemConsoleErrorHandler::printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0,
                                      const icu::Formattable* a1, const icu::Formattable* a2) {
  CVemUString arguments;
  if (!vemora_formatArguments(arguments, a0, a1, a2)) return;
  printMsg(level, CVemUString(key) + arguments);
}

void VemConsoleErrorHandler::printMsg(int level, const CVemUString& text) {
  CVemUString line;
  CVemUString lineTemplate;
  vemora_logFormatLine(line, level, lineTemplate, text, nullptr, nullptr, nullptr);
  std::string utf8;
  line.toUTF8String(utf8);
  utf8 += '\n';
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void VemConsoleErrorHandler::sendMsg(const char* bundle, const char* key, const icu::Formattable* a0,
                                     const icu::Formattable* a1, const icu::Formattable* a2) {
  printMsg(VEM_MSG_ERROR, bundle, key, a0, a1, a2);
}

void VemConsoleErrorHandler::sendWarning(const char* bundle, const char* key, const icu::Formattable* a0,
                                         const icu::Formattable* a1, const icu::Formattable* a2) {
  printMsg(VEM_MSG_WARNING, bundle, key, a0, a1, a2);
}

int VemConsoleErrorHandler::getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                                   const icu::Formattable* a1, const icu::Formattable* a2) {
  out = CVemUString(key);
  CVemUString arguments;
  if (vemora_formatArguments(arguments, a0, a1, a2)) {
    out.append(u' ');
    out.append(arguments);
  }
  return 1;
}
