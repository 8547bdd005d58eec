// Process-wide start-up and shutdown of the frameworks, the message functions
// that forward to the installed sink, local date and time, and version texts.
#pragma once
#include <cstdint>

#include "corekit/IVemErrorHandler.h"
#include "corekit/corekit_export.h"

// A local date and time; month counts from 0.
struct DateTime {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t minute;
  int32_t second;
  int32_t millisecond;
};

// Installs `sink` (or a console sink for null). Returns vemora_streamioInit's result:
// on the first call of a process the number of streams the run time allows, later -1.
COREKIT_EXPORT int VemFrameworksInit(IVemErrorHandler* sink);
COREKIT_EXPORT void VemFrameworksFree();
// The installed sink, without a reference; null when none is installed.
COREKIT_EXPORT IVemErrorHandler* VemFrameworksSink();

COREKIT_EXPORT void printMsg(int level, const CVemUString& text);
COREKIT_EXPORT void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0 = nullptr,
                             const icu::Formattable* a1 = nullptr, const icu::Formattable* a2 = nullptr);
COREKIT_EXPORT void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0 = nullptr,
                            const icu::Formattable* a1 = nullptr, const icu::Formattable* a2 = nullptr);
COREKIT_EXPORT void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0 = nullptr,
                                const icu::Formattable* a1 = nullptr, const icu::Formattable* a2 = nullptr);
// 0, leaving `out` alone, when no sink is installed.
COREKIT_EXPORT int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0 = nullptr,
                          const icu::Formattable* a1 = nullptr, const icu::Formattable* a2 = nullptr);
// printf-style text, kept under 1024 bytes, to the sink's printMsg.
COREKIT_EXPORT void printFmt(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces the process-wide date and/or time format by patterns (both trimmed in place).
COREKIT_EXPORT void VemFrameworksSetDateTimeFmt(CVemUString& datePattern, CVemUString& timePattern);
COREKIT_EXPORT void vemora_getDateAndTime(DateTime* now);
// Appends the date and time of `when` (null: now) formatted with the given formats
// (ICU DateFormat pointers; null: the process-wide ones).
COREKIT_EXPORT void vemora_getDateAndTime(CVemUString& dateText, CVemUString& timeText, const DateTime* when,
                                          const void* dateFormat, const void* timeFormat);

// The right-to-left switch, set when the default locale is exactly "he" or "he_IL".
COREKIT_EXPORT bool vemora_isRightToLeft();
COREKIT_EXPORT void vemora_setRightToLeft(bool on);

COREKIT_EXPORT const char* vemora_versionString();
COREKIT_EXPORT const char* vemora_buildString();
COREKIT_EXPORT const char* vemora_servicePackString();
COREKIT_EXPORT void vemora_setNetbridgeMode(bool on);
COREKIT_EXPORT bool vemora_getNetbridgeMode();
