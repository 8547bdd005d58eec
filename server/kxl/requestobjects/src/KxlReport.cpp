// The reports and the escaping of the request objects' texts.
#include "KxlReport.h"

#include <unicode/fmtable.h>

#include <cstdio>

#include "corekit/VemFrameworks.h"

namespace {
const char kBundle[] = "requestobjects";
}

void kxlobjects::report(int level, const char* key) { printMsg(level, kBundle, key); }

void kxlobjects::report(int level, const char* key, const CVemUString& a0) {
  const icu::Formattable first(a0);
  printMsg(level, kBundle, key, &first);
}

void kxlobjects::report(int level, const char* key, const CVemUString& a0, const CVemUString& a1) {
  const icu::Formattable first(a0);
  const icu::Formattable second(a1);
  printMsg(level, kBundle, key, &first, &second);
}

void kxlobjects::appendEscaped(CVemUString& out, const CVemUString& text) {
  CVemUString escaped(text);
  escaped.Escape();
  out.append(escaped);
}

void kxlobjects::appendAttribute(CVemUString& out, const char* name, const CVemUString& text) {
  out.append(u' ');
  out.append(CVemUString(name));
  out.append(u"=\"", -1);
  appendEscaped(out, text);
  out.append(u'"');
}

void kxlobjects::appendFormatted(CVemUString& out, const char* format, double value) {
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  out.append(CVemUString(text));
}

void kxlobjects::appendFormatted(CVemUString& out, const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  out.append(CVemUString(text));
}
