// Log types (plain, XML and CSV forms of a line template), the header and
// trailer of a log file, log file names and the rotation of numbered copies.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// Trims and lower-cases `type` in place; sets `outTemplate` to the template
// the type derives from `lineTemplate` and `extension` to the file extension
// ("log" for no type, "xml" for xml..xml4, "csv", else the type itself).
COREKIT_EXPORT void vemora_logSetType(CVemUString& type, CVemUString& lineTemplate, CVemUString& outTemplate,
                                      CVemUString& extension);
// XML types set "<LOG>" and "</LOG>"; "csv" appends the column names of the
// template's conversions to `header`; other types leave both alone. The type
// is compared exactly, as vemora_logSetType left it.
COREKIT_EXPORT void vemora_logHdrTlr(CVemUString& type, CVemUString& lineTemplate, CVemUString& header,
                                     CVemUString& trailer);
// Appends "_" and the computer name, "_" and the process id, each when asked,
// then "." and the extension when it is not empty.
COREKIT_EXPORT void vemora_logFilename(CVemUString& name, CVemUString& extension, bool addComputerName,
                                       bool addProcessId);
// Rotates numbered copies of the log file `path`: with `count` 3, s-2.log
// becomes s-3.log, s-1.log s-2.log and s.log s-1.log. Numbers have two digits
// from 10 copies up (three from 100, four from 1000). Returns the renames that
// succeeded; 0 when `count` < 1, the path is empty or the file is missing.
COREKIT_EXPORT int vemora_ageFiles(CVemUString& path, CVemUString& extension, int count);
