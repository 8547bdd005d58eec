// Log types derived from a line template, file headers and trailers, log file
// names and the rotation of numbered old copies.
#include "corekit/VemLogFile.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <string>

#include "corekit/VemFileSystem.h"
#include "corekit/VemThreads.h"

namespace {

// The field conversions a log type carries over from a template.
bool isCarried(UChar c) { return c == u'd' || c == u'h' || c == u'l' || c == u'm' || c == u'p' || c == u't'; }

// The carried conversion letters of `lineTemplate`, in order. Conversions are
// read as the line formatter reads them: '%', an optional '-', digits, a letter.
std::u16string carriedConversions(const CVemUString& lineTemplate) {
  std::u16string letters;
  const int32_t n = lineTemplate.length();
  for (int32_t i = 0; i < n; ++i) {
    if (lineTemplate.charAt(i) != u'%') continue;
    int32_t j = i + 1;
    if (j < n && lineTemplate.charAt(j) == u'-') ++j;
    while (j < n && u_isdigit(lineTemplate.charAt(j))) ++j;
    if (j >= n) break;  // a template ending inside a conversion carries nothing more
    if (isCarried(lineTemplate.charAt(j))) letters.push_back(lineTemplate.charAt(j));
    i = j;
  }
  return letters;
}

const char16_t* columnName(char16_t c) {
  switch (c) {
    case u'd':
      return u"date";
    case u't':
      return u"time";
    case u'p':
      return u"pid";
    case u'h':
      return u"tid";
    case u'l':
      return u"msglevel";
    default:
      return u"text";
  }
}

bool isXmlType(const CVemUString& type) {
  return type == CVemUString(u"xml") || type == CVemUString(u"xml1") || type == CVemUString(u"xml2") ||
         type == CVemUString(u"xml3") || type == CVemUString(u"xml4");
}

// "%D=%d" for d: the name of a field as an attribute and its value.
std::u16string attribute(char16_t c) { return std::u16string(u" %") + static_cast<char16_t>(u_toupper(c)) + u"=%" + c; }

CVemUString deriveTemplate(const CVemUString& type, const CVemUString& lineTemplate) {
  const std::u16string letters = carriedConversions(lineTemplate);
  std::u16string out;
  if (type == CVemUString(u"xml") || type == CVemUString(u"xml1")) {
    out = u"%x%f%u<LINE>";
    for (char16_t c : letters) {
      const char16_t name = static_cast<char16_t>(u_toupper(c));
      out += std::u16string(u" <%") + name + u">%" + c + u"</%" + name + u">";
    }
    out += u" </LINE>";
  } else if (type == CVemUString(u"xml2")) {
    out = u"%x%f%q<LINE";
    for (char16_t c : letters) out += attribute(c);
    out += u" />";
  } else if (type == CVemUString(u"xml3") || type == CVemUString(u"xml4")) {
    out = u"%x%f%y<LINE";
    for (char16_t c : letters)
      if (c != u'm') out += attribute(c);
    out += type == CVemUString(u"xml3") ? u">%m</LINE>" : u"><TEXT>%m</TEXT></LINE>";
  } else {  // csv
    out = u"%c%f%q";
    for (size_t i = 0; i < letters.size(); ++i) {
      if (i > 0) out += u',';
      out += std::u16string(u"%") + letters[i];
    }
  }
  return CVemUString(out.c_str(), static_cast<long>(out.size()));
}

}  // namespace

void vemora_logSetType(CVemUString& type, CVemUString& lineTemplate, CVemUString& outTemplate, CVemUString& extension) {
  type.trim();
  type.toLower();
  if (type.isEmpty()) {
    outTemplate = lineTemplate;
    extension = CVemUString(u"log");
  } else if (isXmlType(type) || type == CVemUString(u"csv")) {
    outTemplate = deriveTemplate(type, lineTemplate);
    extension = isXmlType(type) ? CVemUString(u"xml") : CVemUString(u"csv");
  } else {
    outTemplate = lineTemplate;
    extension = type;
  }
}

void vemora_logHdrTlr(CVemUString& type, CVemUString& lineTemplate, CVemUString& header, CVemUString& trailer) {
  if (isXmlType(type)) {
    header = CVemUString(u"<LOG>");
    trailer = CVemUString(u"</LOG>");
  } else if (type == CVemUString(u"csv")) {
    const std::u16string letters = carriedConversions(lineTemplate);
    for (size_t i = 0; i < letters.size(); ++i) {
      if (i > 0) header.append(u',');
      header.append(icu::UnicodeString(columnName(letters[i])));
    }
  }
}

void vemora_logFilename(CVemUString& name, CVemUString& extension, bool addComputerName, bool addProcessId) {
  if (addComputerName) {
    CVemUString computer;
    getCompName(computer);
    name.append(u'_');
    name.append(computer);
  }
  if (addProcessId) {
    name.append(u'_');
    name.append(CVemUString(std::to_string(getProcessID()).c_str()));
  }
  if (!extension.isEmpty()) {
    name.append(u'.');
    name.append(extension);
  }
}

int vemora_ageFiles(CVemUString& path, CVemUString& extension, int count) {
  if (count <= 0 || path.isEmpty() || !vemora_fileExists(path)) return 0;
  CVemUString base(path);
  if (!extension.isEmpty()) vemora_clrFilenameExtension(base);
  const char* format = count >= 1000 ? "-%04d" : count >= 100 ? "-%03d" : count >= 10 ? "-%02d" : "-%d";
  auto name = [&](int k) {
    char number[16];
    std::snprintf(number, sizeof number, format, k);
    CVemUString result(base);
    result.append(CVemUString(number));
    if (!extension.isEmpty()) {
      result.append(u'.');
      result.append(extension);
    }
    return result;
  };
  int renamed = 0;
  for (int k = count - 1; k >= 1; --k) {
    CVemUString older = name(k + 1);
    vemora_deleteFile(older);
    if (vemora_renameFile(name(k), older) == 0) ++renamed;
  }
  CVemUString first = name(1);
  vemora_deleteFile(first);
  if (vemora_renameFile(path, first) == 0) ++renamed;
  return renamed;
}
