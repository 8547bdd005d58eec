// The language-driver table, the locale code pages by numeric locale identifier, code page
// keywords, and the names under which the converter library knows a numeric code page.
#include "dbfaccess/DbfCodePages.h"

#include <unicode/uloc.h>

#include <string>
#include <vector>

#include "corekit/VemFrameworks.h"

namespace dbfaccess {

namespace {

struct Driver {
  int byte;
  const char* name;
};

const Driver kDrivers[] = {
    {1, "cp437"},    {2, "cp850"},    {3, "cp1252"},   {8, "cp865"},    {9, "cp437"},       {10, "cp850"},
    {11, "cp437"},   {13, "cp437"},   {14, "cp850"},   {15, "cp437"},   {16, "cp850"},      {17, "cp437"},
    {18, "cp850"},   {19, "cp932"},   {20, "cp850"},   {21, "cp437"},   {22, "cp850"},      {23, "cp865"},
    {24, "cp437"},   {25, "cp437"},   {26, "cp850"},   {27, "cp437"},   {28, "cp863"},      {29, "cp850"},
    {31, "cp852"},   {32, "cp867"},   {34, "cp852"},   {35, "cp852"},   {36, "cp860"},      {37, "cp850"},
    {38, "cp866"},   {55, "cp850"},   {64, "cp852"},   {77, "cp936"},   {78, "cp949"},      {79, "big5hkscs"},
    {80, "cp874"},   {88, "cp1252"},  {89, "cp1252"},  {100, "cp852"},  {101, "cp866"},     {102, "cp865"},
    {103, "cp861"},  {106, "cp737"},  {107, "cp857"},  {108, "cp863"},  {120, "big5hkscs"}, {121, "cp949"},
    {122, "cp936"},  {123, "cp932"},  {124, "cp874"},  {134, "cp737"},  {135, "cp852"},     {136, "cp857"},
    {200, "cp1250"}, {201, "cp1251"}, {202, "cp1254"}, {203, "cp1253"}, {204, "cp1257"},
};

struct LocaleId {
  int primary;
  int sub;
};

LocaleId localeId(const icu::Locale& locale) {
  const uint32_t lcid = uloc_getLCID(locale.getName());
  return {static_cast<int>(lcid & 0x3FF), static_cast<int>(lcid >> 10)};
}

int oemNumber(const LocaleId& id) {
  switch (id.primary) {
    case 1:
      return 720;
    case 2:
    case 25:
    case 34:
    case 35:
      return 866;
    case 3:
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
    case 15:
    case 16:
    case 19:
    case 20:
    case 22:
    case 29:
    case 45:
    case 54:
    case 56:
      return 850;
    case 4:
      return id.sub == 2 || id.sub == 4 ? 936 : 950;
    case 5:
    case 14:
    case 21:
    case 24:
    case 26:
    case 27:
    case 28:
    case 36:
      return 852;
    case 8:
      return 737;
    case 9:
      return id.sub == 1 ? 437 : 850;
    case 13:
      return 862;
    case 17:
      return 932;
    case 18:
      return 949;
    case 30:
      return 874;
    case 31:
      return 857;
    case 37:
    case 38:
    case 39:
      return 775;
    default:
      return 437;
  }
}

int ansiNumber(const LocaleId& id) {
  if (id.primary == 42) return 1258;
  switch (const int oem = oemNumber(id)) {
    case 437:
    case 850:
      return 1252;
    case 720:
      return 1256;
    case 737:
      return 1253;
    case 775:
      return 1257;
    case 852:
      return 1250;
    case 857:
      return 1254;
    case 862:
      return 1255;
    case 866:
      return 1251;
    default:
      return oem;
  }
}

int isoNumber(const LocaleId& id) {
  switch (const int ansi = ansiNumber(id)) {
    case 932:
      return 885932;
    case 950:
      return 885950;
    case 1250:
      return 88592;
    case 1251:
      return 88595;
    case 1252:
      return id.primary == 9 ? 88591 : 885915;
    case 1253:
      return 88597;
    case 1254:
      return 88593;
    case 1255:
      return 88598;
    case 1256:
      return 88596;
    case 1257:
      return 885913;
    default:
      return ansi;
  }
}

// Plain ASCII digits whatever the locale: the number becomes part of a converter name, which a
// locale's own digits (or grouping) would spoil.
CVemUString decimal(int number) { return CVemUString(std::to_string(number).c_str()); }

}  // namespace

const char* languageDriverCodePage(int driver) {
  for (const Driver& d : kDrivers) {
    if (d.byte == driver) return d.name;
  }
  return "";
}

CVemUString localeOemCodePage(const icu::Locale& locale) { return decimal(oemNumber(localeId(locale))); }
CVemUString localeAnsiCodePage(const icu::Locale& locale) { return decimal(ansiNumber(localeId(locale))); }
CVemUString localeIsoCodePage(const icu::Locale& locale) { return decimal(isoNumber(localeId(locale))); }

CVemUString resolveCodePage(const CVemUString& text, const icu::Locale& locale) {
  std::string digits;
  for (int32_t i = 0; i < text.length(); ++i) {
    const UChar c = text.charAt(i);
    if (c >= u'0' && c <= u'9') digits += static_cast<char>(c);
  }
  // More than six digits is above the range whatever they read as.
  if (!digits.empty() && digits.size() <= 6) {
    const long number = std::stol(digits);
    if (number >= 437 && number <= 885950) return CVemUString(digits.c_str());
  }
  icu::UnicodeString upper(text);
  upper.toUpper(icu::Locale::getRoot());
  if (upper.indexOf(u"ALARABI") >= 0) return CVemUString("448");
  if (upper.indexOf(u"OEM") >= 0) return localeOemCodePage(locale);
  if (upper.indexOf(u"ANSI") >= 0) return localeAnsiCodePage(locale);
  if (upper.indexOf(u"EUC") >= 0 || upper.indexOf(u"ISO") >= 0) return localeIsoCodePage(locale);
  return CVemUString();
}

bool codePageConverts(const CVemUString& name) {
  CVemUString copy(name);
  const char* converter = name.isEmpty() ? nullptr : copy.getCharBuffer();
  return !CVemUString("temp", converter).isEmpty();
}

CVemUString converterName(const CVemUString& name) {
  if (codePageConverts(name)) return name;
  bool numeric = !name.isEmpty();
  for (int32_t i = 0; i < name.length() && numeric; ++i) numeric = name.charAt(i) >= u'0' && name.charAt(i) <= u'9';
  if (!numeric) return CVemUString();
  std::vector<CVemUString> forms = {CVemUString("cp") + name, CVemUString("DOS-") + name};
  if (name.startsWith(u"8859") && name.length() > 4) {
    forms.push_back(CVemUString("iso-8859-") + CVemUString(icu::UnicodeString(name, 4)));
  }
  for (const CVemUString& form : forms) {
    if (codePageConverts(form)) return form;
  }
  return CVemUString();
}

CVemUString chooseTableCodePage(int driver, const CVemUString& callerPage, const CVemUString& dbfPath,
                                const icu::Locale& locale) {
  const char* fromHeader = languageDriverCodePage(driver);
  const CVemUString given = *fromHeader ? CVemUString(fromHeader) : callerPage;
  if (codePageConverts(given)) return given;
  const CVemUString resolved = converterName(resolveCodePage(given, locale));
  if (!resolved.isEmpty()) return resolved;
  const icu::Formattable page(given);
  const icu::Formattable path(dbfPath);
  printMsg(VEM_MSG_ERROR, "dbfaccess", "msgINVALIDCODEPAGE", &page, &path);
  return CVemUString();
}

}  // namespace dbfaccess
