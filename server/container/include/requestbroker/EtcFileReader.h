// The reading every configuration file of the etc directory shares: each *.cfg is parsed whole
// (a broken file is reported and skipped, never half read) and its root element handed on.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include <functional>
#include <string>

#include "corekit/CVemUString.h"

namespace requestbroker {

// Reports a file the container cannot use, with the reason, under the message `key`.
void reportEtcFile(const char* key, const CVemUString& path, const std::string& reason);

// Calls `take` with the path and root element of every *.cfg file of `etcDirectory` that parses;
// the others are reported. The root is valid only during the call.
void forEachEtcFile(const CVemUString& etcDirectory,
                    const std::function<void(const CVemUString& path, const xercesc::DOMElement& root)>& take);

}  // namespace requestbroker
