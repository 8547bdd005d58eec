// The reports of the request objects through the message sink (bundle "requestobjects"),
// and the XML escaping of texts that the request objects compose into KXML.
#pragma once
#include "corekit/CVemUString.h"

namespace kxlobjects {

// Message levels of the request objects' reports.
enum ReportLevel : int { kReportError = 1, kReportProgress = 64 };

// Reports `key` of the "requestobjects" bundle at `level` with up to two text arguments.
void report(int level, const char* key);
void report(int level, const char* key, const CVemUString& a0);
void report(int level, const char* key, const CVemUString& a0, const CVemUString& a1);

// Appends `text` with the characters that XML gives a meaning escaped.
void appendEscaped(CVemUString& out, const CVemUString& text);
// The same for an attribute: ` name="text"` with the text escaped.
void appendAttribute(CVemUString& out, const char* name, const CVemUString& text);

// Appends `value` in the printf `format` (one number).
void appendFormatted(CVemUString& out, const char* format, double value);
void appendFormatted(CVemUString& out, const char* format, int value);

}  // namespace kxlobjects
