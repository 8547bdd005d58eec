// Framework start-up and shutdown, the message forwarders, dates and versions.
#include "corekit/VemFrameworks.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/time.h>

#include "VemFrameworkState.h"
#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemSharedLib.h"
#include "corekit/VemStreamIo.h"

#ifndef VEM_PRODUCT_VERSION
#define VEM_PRODUCT_VERSION "0.0.0"
#endif
#ifndef VEM_FULL_VERSION
#define VEM_FULL_VERSION VEM_PRODUCT_VERSION ".0"
#endif

namespace {

struct EnvironmentString {
  char* text;
  EnvironmentString* next;
};

VemMutex* g_frameworkLock = nullptr;
VemMutex* g_rightToLeftLock = nullptr;
VemMutex* g_environmentLock = nullptr;
IVemErrorHandler* g_sink = nullptr;
icu::DateFormat* g_dateFormat = nullptr;
icu::DateFormat* g_timeFormat = nullptr;
bool g_rightToLeft = false;
EnvironmentString* g_environment = nullptr;
bool g_netbridgeMode = false;

void setRightToLeftLocked(bool on) {
  if (g_rightToLeftLock) g_rightToLeftLock->lock();
  g_rightToLeft = on;
  if (g_rightToLeftLock) g_rightToLeftLock->unlock();
}

}  // namespace

namespace vemstate {

VemMutex* frameworkLock() { return g_frameworkLock; }
VemMutex* environmentLock() { return g_environmentLock; }

void keepEnvironmentString(char* text) {
  if (g_environmentLock) g_environmentLock->lock();
  g_environment = new EnvironmentString{text, g_environment};
  if (g_environmentLock) g_environmentLock->unlock();
}

}  // namespace vemstate

int VemFrameworksInit(IVemErrorHandler* sink) {
  if (!g_frameworkLock) g_frameworkLock = new VemMutex;
  if (!g_rightToLeftLock) g_rightToLeftLock = new VemMutex;
  if (!g_environmentLock) g_environmentLock = new VemMutex;
  VemLock guard(*g_frameworkLock);
  if (g_sink) {
    IVemErrorHandler* old = g_sink;
    g_sink = nullptr;
    old->release();
  }
  if (sink) {
    sink->addRef();
    g_sink = sink;
  } else {
    g_sink = new VemConsoleErrorHandler;  // null when allocation fails: no sink
  }
  if (!g_dateFormat) g_dateFormat = icu::DateFormat::createDateInstance(icu::DateFormat::kMedium);
  if (!g_timeFormat) g_timeFormat = icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium);
  const char* locale = icu::Locale::getDefault().getName();
  if (!std::strcmp(locale, "he_IL") || !std::strcmp(locale, "he")) setRightToLeftLocked(true);
  return vemora_streamioInit();
}

void VemFrameworksFree() {
  if (g_frameworkLock) {
    VemLock guard(*g_frameworkLock);
    if (g_sink) {
      IVemErrorHandler* old = g_sink;
      g_sink = nullptr;
      old->release();
    }
    delete g_dateFormat;
    g_dateFormat = nullptr;
    delete g_timeFormat;
    g_timeFormat = nullptr;
    unloadLibraries();
    vemora_streamioFree();
  }
  if (g_environmentLock) {
    VemLock guard(*g_environmentLock);
    while (EnvironmentString* entry = g_environment) {
      g_environment = entry->next;
      std::free(entry->text);
      delete entry;
    }
  }
  delete g_frameworkLock;
  g_frameworkLock = nullptr;
  delete g_rightToLeftLock;
  g_rightToLeftLock = nullptr;
  delete g_environmentLock;
  g_environmentLock = nullptr;
}

IVemErrorHandler* VemFrameworksSink() { return g_sink; }

void printMsg(int level, const CVemUString& text) {
  if (IVemErrorHandler* sink = g_sink) sink->printMsg(level, text);
}

void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0,
              const icu::Formattable* a1, const icu::Formattable* a2) {
  if (IVemErrorHandler* sink = g_sink) sink->printMsg(level, bundle, key, a0, a1, a2);
}

void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
             const icu::Formattable* a2) {
  if (IVemErrorHandler* sink = g_sink) sink->sendMsg(bundle, key, a0, a1, a2);
}

void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                 const icu::Formattable* a2) {
  if (IVemErrorHandler* sink = g_sink) sink->sendWarning(bundle, key, a0, a1, a2);
}

int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
           const icu::Formattable* a1, const icu::Formattable* a2) {
  IVemErrorHandler* sink = g_sink;
  return sink ? sink->getMsg(out, bundle, key, a0, a1, a2) : 0;
}

void printFmt(int level, const char* format, ...) {
  IVemErrorHandler* sink = g_sink;
  if (!sink || !format) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  sink->printMsg(level, CVemUString(buffer));
}

void VemFrameworksSetDateTimeFmt(CVemUString& datePattern, CVemUString& timePattern) {
  datePattern.trim();
  timePattern.trim();
  if (datePattern.isEmpty() && timePattern.isEmpty()) return;
  if (!g_frameworkLock) g_frameworkLock = new VemMutex;
  VemLock guard(*g_frameworkLock);
  UErrorCode status = U_ZERO_ERROR;
  if (!datePattern.isEmpty()) {
    auto* format = new icu::SimpleDateFormat(datePattern, status);
    delete g_dateFormat;
    g_dateFormat = format;
  }
  status = U_ZERO_ERROR;
  if (!timePattern.isEmpty()) {
    auto* format = new icu::SimpleDateFormat(timePattern, status);
    delete g_timeFormat;
    g_timeFormat = format;
  }
}

void vemora_getDateAndTime(DateTime* now) {
  if (!now) return;
  struct timeval tv;
  ::gettimeofday(&tv, nullptr);
  struct tm local;
  time_t seconds = tv.tv_sec;
  ::localtime_r(&seconds, &local);
  now->year = local.tm_year + 1900;
  now->month = local.tm_mon;
  now->day = local.tm_mday;
  now->hour = local.tm_hour;
  now->minute = local.tm_min;
  now->second = local.tm_sec;
  now->millisecond = static_cast<int32_t>(tv.tv_usec / 1000);
}

void vemora_getDateAndTime(CVemUString& dateText, CVemUString& timeText, const DateTime* when,
                           const void* dateFormat, const void* timeFormat) {
  const auto* date = static_cast<const icu::DateFormat*>(dateFormat ? dateFormat : g_dateFormat);
  const auto* time = static_cast<const icu::DateFormat*>(timeFormat ? timeFormat : g_timeFormat);
  if (!date || !time) return;
  DateTime now;
  if (!when) {
    vemora_getDateAndTime(&now);
    when = &now;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(icu::TimeZone::createDefault(), status);
  if (U_FAILURE(status)) return;
  calendar.set(when->year, when->month, when->day, when->hour, when->minute, when->second);
  calendar.set(UCAL_MILLISECOND, when->millisecond);
  UDate instant = calendar.getTime(status);
  if (U_FAILURE(status)) return;
  date->format(instant, dateText);
  time->format(instant, timeText);
}

bool vemora_isRightToLeft() {
  if (g_rightToLeftLock) g_rightToLeftLock->lock();
  bool on = g_rightToLeft;
  if (g_rightToLeftLock) g_rightToLeftLock->unlock();
  return on;
}

void vemora_setRightToLeft(bool on) { setRightToLeftLocked(on); }

const char* vemora_versionString() { return VEM_PRODUCT_VERSION; }

const char* vemora_buildString() {
  const char* full = VEM_FULL_VERSION;
  const char* dot = std::strrchr(full, '.');
  return dot ? dot + 1 : full;
}

const char* vemora_servicePackString() { return ""; }

void vemora_setNetbridgeMode(bool on) { g_netbridgeMode = on; }

bool vemora_getNetbridgeMode() { return g_netbridgeMode; }
