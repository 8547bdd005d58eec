// Level words and mode texts of the container's log files.
#include "requestbroker/LogLevels.h"

#include <unicode/uchar.h>

#include "corekit/CVemUStringArray.h"
#include "corekit/IVemErrorHandler.h"

namespace requestbroker {

namespace {

struct NamedMask {
  const char16_t* name;
  int mask;
};

// In the order the mode text lists them.
constexpr NamedMask kLevelNames[] = {
    {u"error", VEM_MSG_ERROR}, {u"warning", VEM_MSG_WARNING}, {u"stat1", VEM_MSG_STAT1}, {u"stat2", VEM_MSG_STAT2},
    {u"info1", VEM_MSG_INFO1}, {u"info2", VEM_MSG_INFO2},     {u"info3", VEM_MSG_INFO3}};

constexpr NamedMask kLevelWords[] = {{u"0", 0},          {u"off", 0},         {u"1", 1},  {u"errors", 1},
                                     {u"2", 3},          {u"warnings", 3},    {u"3", 23}, {u"minimal", 23},
                                     {u"4", kAllLevels}, {u"all", kAllLevels}};

}  // namespace

int levelMaskFromWord(const CVemUString& word, int current) {
  CVemUString text(word);
  text.trim();
  if (text.isEmpty()) return current;
  for (const NamedMask& entry : kLevelWords)
    if (text.caseCompare(entry.name, U_FOLD_CASE_DEFAULT) == 0) return entry.mask;
  CVemUStringArray parts;
  text.parse(u',', parts);
  int mask = 0;
  bool known = false;
  for (int i = 0; i < parts.getCount(); ++i) {
    CVemUString part(parts.get(i));
    part.trim();
    for (const NamedMask& entry : kLevelNames)
      if (part.caseCompare(entry.name, U_FOLD_CASE_DEFAULT) == 0) {
        mask |= entry.mask;
        known = true;
      }
  }
  return known ? mask : current;
}

CVemUString levelModeText(int mask) {
  if (mask == 0) return CVemUString(u"off");
  if (mask == kAllLevels) return CVemUString(u"all");
  CVemUString text;
  for (const NamedMask& entry : kLevelNames) {
    if (!(mask & entry.mask)) continue;
    if (!text.isEmpty()) text.append(u", ");
    text.append(entry.name);
  }
  return text;
}

}  // namespace requestbroker
