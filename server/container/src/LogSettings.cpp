// Reading the log settings and log types of requestbroker.cfg.
#include "requestbroker/LogSettings.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include <unicode/uchar.h>

#include "corekit/CVemUStringArray.h"
#include "corekit/VemLogLine.h"

namespace requestbroker {

namespace {

void readNumber(const xercesc::DOMElement& element, const char16_t* name, int& number) {
  CVemUString value = attributeText(element, name);
  value.trim();
  if (!value.isEmpty()) number = value.toInt();
}

void readText(const xercesc::DOMElement& element, const char16_t* name, CVemUString& text, bool fromElement) {
  CVemUString value = attributeText(element, name);
  value.trim();
  if (fromElement || !value.isEmpty()) text = value;
}

// The first element child named `name` anywhere below `parent`, or null.
const xercesc::DOMElement* firstElementNamed(const xercesc::DOMElement& parent, const char16_t* name) {
  xercesc::DOMNodeList* found = parent.getElementsByTagName(name);
  if (!found || found->getLength() == 0) return nullptr;
  return static_cast<const xercesc::DOMElement*>(found->item(0));
}

bool sameText(const CVemUString& a, const CVemUString& b) { return a.caseCompare(b, U_FOLD_CASE_DEFAULT) == 0; }

}  // namespace

LogSettings::LogSettings() : lineTemplate(kVemDefaultLogTemplate) {}

CVemUString attributeText(const xercesc::DOMElement& element, const char16_t* name) {
  const XMLCh* value = element.getAttribute(name);
  return value ? CVemUString(value) : CVemUString();
}

void readFlag(const xercesc::DOMElement& element, const char16_t* name, bool& flag) {
  CVemUString value = attributeText(element, name);
  value.trim();
  if (value.caseCompare(u"true", U_FOLD_CASE_DEFAULT) == 0) flag = true;
  if (value.caseCompare(u"false", U_FOLD_CASE_DEFAULT) == 0) flag = false;
}

void readLogSettings(const xercesc::DOMElement& element, LogSettings& settings, bool textsFromElement) {
  readText(element, u"logtype", settings.type, textsFromElement);
  CVemUString level = attributeText(element, u"logmsglevel");
  level.trim();
  if (level.isEmpty()) level = attributeText(element, u"logfiles");
  settings.levelMask = levelMaskFromWord(level, settings.levelMask);
  readText(element, u"logdatefmt", settings.dateFormat, textsFromElement);
  readText(element, u"logtimefmt", settings.timeFormat, textsFromElement);
  readText(element, u"logformat", settings.lineTemplate, textsFromElement);
  readText(element, u"logheader", settings.header, textsFromElement);
  readText(element, u"logtrailer", settings.trailer, textsFromElement);
  readText(element, u"logextension", settings.extension, textsFromElement);
  if (settings.extension.startsWith(u".")) settings.extension.remove(0, 1);
  readNumber(element, u"logmaxsize", settings.maxSizeKb);
  readNumber(element, u"logmaxlines", settings.maxLinesK);
  readNumber(element, u"logmaxfiles", settings.maxFiles);
  const bool savefilesSet = !attributeText(element, u"logsavefiles").isEmpty();
  readFlag(element, savefilesSet ? u"logsavefiles" : u"savefiles", settings.saveFiles);
  readFlag(element, u"logusehostname", settings.useHostName);
}

std::vector<LogSettings> readLogTypes(const xercesc::DOMElement& root, LogSettings& defaults) {
  std::vector<LogSettings> types;
  CVemUStringArray listed;
  if (!defaults.type.isEmpty()) defaults.type.parse(u',', listed);
  defaults.type.remove();
  for (int i = 0; i < listed.getCount(); ++i) {
    CVemUString type(listed.get(i));
    type.trim();
    bool seen = false;
    for (const LogSettings& earlier : types) seen = seen || sameText(earlier.type, type);
    if (seen) continue;
    types.push_back(defaults);
    types.back().type = type;
  }
  if (const xercesc::DOMElement* logTypes = firstElementNamed(root, u"LOGTYPES")) {
    for (const xercesc::DOMNode* node = logTypes->getFirstChild(); node; node = node->getNextSibling()) {
      if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) continue;
      const auto* log = static_cast<const xercesc::DOMElement*>(node);
      if (CVemUString(log->getTagName()) != CVemUString(u"LOG")) continue;
      LogSettings settings(defaults);
      readLogSettings(*log, settings, true);
      if (settings.type.isEmpty()) continue;
      LogSettings* same = nullptr;
      for (LogSettings& entry : types)
        if (!same && sameText(entry.type, settings.type) && sameText(entry.extension, settings.extension))
          same = &entry;
      if (same)
        *same = settings;
      else
        types.push_back(settings);
    }
  }
  if (types.empty()) types.push_back(defaults);
  return types;
}

}  // namespace requestbroker
