// The log settings of requestbroker.cfg: the defaults on the root element and one record per
// log type, from the root's list of types and from the LOG elements of LOGTYPES.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include <vector>

#include "corekit/CVemUString.h"
#include "requestbroker/LogLevels.h"

namespace requestbroker {

struct LogSettings {
  CVemUString type;
  CVemUString dateFormat;  // ICU pattern; "!" or empty: the frameworks' pattern
  CVemUString timeFormat;
  CVemUString lineTemplate;  // "[%d %t][%p %h %l] %m" unless set
  CVemUString header;        // "!": none
  CVemUString trailer;
  CVemUString extension;  // without a leading "."; "!": none
  int levelMask = kDefaultLevelMask;
  int maxSizeKb = 0;  // times 1024 is the size limit in bytes; 0: none
  int maxLinesK = 0;  // times 1024 is the line limit; 0: none
  int maxFiles = -1;  // copies kept; below 0 the process id joins the file name
  bool saveFiles = false;
  bool useHostName = false;

  LogSettings();
};

// Reads the log keys of `element` into `settings`: a key that is absent or empty keeps its
// value, flags change only for "true" or "false". With `textsFromElement` every text key
// takes the element's value instead, and becomes empty when absent (a LOG element).
void readLogSettings(const xercesc::DOMElement& element, LogSettings& settings, bool textsFromElement);

// The log types of the configuration: one copy of `defaults` per type of its comma-separated
// type list (the list is emptied in `defaults`), merged with the LOG elements of the first
// LOGTYPES element below `root`; a copy of the defaults when that leaves none.
std::vector<LogSettings> readLogTypes(const xercesc::DOMElement& root, LogSettings& defaults);

// The attribute's text, or empty when absent.
CVemUString attributeText(const xercesc::DOMElement& element, const char16_t* name);

// Sets `flag` from the attribute: "true" or "false" in any letter case, blanks around it
// ignored; an absent attribute or another value leaves the flag as it was.
void readFlag(const xercesc::DOMElement& element, const char16_t* name, bool& flag);

}  // namespace requestbroker
