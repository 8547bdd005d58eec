// Log lines: the line template language and its checks.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/VemFrameworks.h"
#include "corekit/corekit_export.h"

// The default line template: date, time, process, thread, level and text.
extern COREKIT_EXPORT const char16_t* const kVemDefaultLogTemplate;

// The name printed for a message level (INIT, ERROR, ... INFO3, or UNKNOWN).
COREKIT_EXPORT const char* vemora_logLevelName(int level);
// Formats one line into `out`; an empty template means the default one.
COREKIT_EXPORT void vemora_logFormatLine(CVemUString& out, int level, CVemUString& lineTemplate,
                                         const CVemUString& message, const DateTime* when, const void* dateFormat,
                                         const void* timeFormat);
// Trims the template and replaces it by the default when it has no %m or ends inside a conversion.
COREKIT_EXPORT void vemora_logCheckTemplate(CVemUString& lineTemplate);
