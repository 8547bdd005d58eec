// Log lines from a template of % conversions (date, time, process, thread,
// level, message) with the escaping and quoting switches of the log types.
#include "corekit/VemLogLine.h"

#include <unicode/uchar.h>

#include "corekit/VemThreads.h"

const char16_t* const kVemDefaultLogTemplate = u"[%d %t][%p %h %l] %m";

namespace {

enum class Escaping { None, Csv, Script, Xml };

struct LineFields {
  CVemUString date, time, pid, tid, level;
};

const char* fieldName(char16_t conversion) {
  switch (conversion) {
    case u'd':
      return "date";
    case u't':
      return "time";
    case u'p':
      return "pid";
    case u'h':
      return "tid";
    case u'l':
      return "msglevel";
    case u'm':
      return "text";
    default:
      return nullptr;
  }
}

const CVemUString* fieldValue(const LineFields& fields, char16_t conversion) {
  switch (conversion) {
    case u'd':
      return &fields.date;
    case u't':
      return &fields.time;
    case u'p':
      return &fields.pid;
    case u'h':
      return &fields.tid;
    case u'l':
      return &fields.level;
    default:
      return nullptr;
  }
}

void escapeMessage(CVemUString& text, Escaping escaping) {
  switch (escaping) {
    case Escaping::Csv:
      text.findAndReplace(u"\"", u"\"\"");
      break;
    case Escaping::Script: {
      CVemUString escaped;
      for (int32_t i = 0; i < text.length(); ++i) {
        char16_t c = text.charAt(i);
        if (c == u'\\' || c == u'"' || c == u'$') escaped.append(u'\\');
        escaped.append(c);
      }
      text = escaped;
      break;
    }
    case Escaping::Xml:
      text.Escape();
      break;
    case Escaping::None:
      break;
  }
}

}  // namespace

const char* vemora_logLevelName(int level) {
  switch (level) {
    case VEM_MSG_INIT:
      return "INIT";
    case VEM_MSG_ERROR:
      return "ERROR";
    case VEM_MSG_WARNING:
      return "WARNING";
    case VEM_MSG_STAT1:
      return "STAT1";
    case VEM_MSG_STAT2:
      return "STAT2";
    case VEM_MSG_INFO1:
      return "INFO1";
    case VEM_MSG_INFO2:
      return "INFO2";
    case VEM_MSG_INFO3:
      return "INFO3";
    default:
      return "UNKNOWN";
  }
}

void vemora_logFormatLine(CVemUString& out, int level, CVemUString& lineTemplate, const CVemUString& message,
                          const DateTime* when, const void* dateFormat, const void* timeFormat) {
  LineFields fields;
  vemora_getDateAndTime(fields.date, fields.time, when, dateFormat, timeFormat);
  fields.pid = CVemUString(std::to_string(getProcessID()).c_str());
  fields.tid = CVemUString(std::to_string(getThreadID()).c_str());
  fields.level = CVemUString(vemora_logLevelName(level));

  const icu::UnicodeString pattern =
      lineTemplate.isEmpty() ? icu::UnicodeString(kVemDefaultLogTemplate) : icu::UnicodeString(lineTemplate);
  Escaping escaping = Escaping::None;
  bool quoteFields = false, quoteMessage = false, flatten = false, capitals = false;

  out.remove();
  const int32_t n = pattern.length();
  for (int32_t i = 0; i < n; ++i) {
    char16_t c = pattern.charAt(i);
    if (c != u'%') {
      out.append(c);
      continue;
    }
    int32_t j = i + 1;
    bool negative = false;
    if (j < n && pattern.charAt(j) == u'-') {
      negative = true;
      ++j;
    }
    int width = 0;
    while (j < n && u_isdigit(pattern.charAt(j))) {
      if (width < 100000) width = width * 10 + (pattern.charAt(j) - u'0');
      ++j;
    }
    if (j >= n) break;  // a template ending inside a conversion stops there
    if (negative) width = -width;
    char16_t conversion = pattern.charAt(j);
    i = j;
    switch (conversion) {
      case u'd':
      case u't':
      case u'p':
      case u'h':
      case u'l': {
        const CVemUString& field = *fieldValue(fields, conversion);
        if (quoteFields) out.append(u'"');
        int32_t missing = (width > 0 ? width : -width) - field.length();
        bool pad = escaping == Escaping::None && missing > 0;
        if (pad && width > 0) out.padTrailing(out.length() + missing, u' ');
        out.append(field);
        if (pad && width < 0) out.padTrailing(out.length() + missing, u' ');
        if (quoteFields) out.append(u'"');
        break;
      }
      case u'm': {
        if (quoteMessage) out.append(u'"');
        CVemUString text(message);
        text.strip();
        // Flattened before escaping: XML escaping writes line breaks as character references.
        if (flatten) {
          text.findAndReplace(u"\r", u"");
          text.findAndReplace(u"\n", u" ");
        }
        escapeMessage(text, escaping);
        out.append(text);
        if (quoteMessage) out.append(u'"');
        break;
      }
      case u'D':
      case u'T':
      case u'P':
      case u'H':
      case u'L':
      case u'M': {
        icu::UnicodeString name(fieldName(static_cast<char16_t>(u_tolower(conversion))), -1, US_INV);
        if (capitals) name.toUpper();
        out.append(name);
        break;
      }
      case u'%':
        out.append(u'%');
        break;
      case u'Q':
        out.append(u'"');
        break;
      case u'c':
        escaping = Escaping::Csv;
        break;
      case u's':
        escaping = Escaping::Script;
        break;
      case u'x':
        escaping = Escaping::Xml;
        break;
      case u'y':
        quoteFields = true;
        break;
      case u'z':
        quoteMessage = true;
        break;
      case u'q':
        quoteFields = quoteMessage = true;
        break;
      case u'f':
        flatten = true;
        break;
      case u'u':
        capitals = true;
        break;
      default:
        out.append(u'%');
        out.append(conversion);
        break;
    }
  }
  int32_t end = out.length();
  while (end > 0 && u_isspace(out.charAt(end - 1))) --end;
  out.truncate(end);
}

void vemora_logCheckTemplate(CVemUString& lineTemplate) {
  lineTemplate.trim();
  bool sawMessage = false;
  bool dangling = false;
  const int32_t n = lineTemplate.length();
  for (int32_t i = 0; i < n; ++i) {
    if (lineTemplate.charAt(i) != u'%') continue;
    int32_t j = i + 1;
    while (j < n && (lineTemplate.charAt(j) == u'-' || u_isdigit(lineTemplate.charAt(j)))) ++j;
    if (j >= n) {
      dangling = true;
      break;
    }
    if (lineTemplate.charAt(j) == u'm') sawMessage = true;
    i = j;
  }
  if (!sawMessage || dangling) lineTemplate = CVemUString(kVemDefaultLogTemplate);
}
