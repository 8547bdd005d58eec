// Framework start-up and shutdown, the message forwarders, dates and versions.
#include "corekit/VemFrameworks.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <sys/time.h>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "VemFrameworkState.h"
#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemRef.h"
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
// The message functions read the sink without a lock. Each call counts itself
// in g_sinkCalls for as long as it uses the sink; a replaced sink is released
// only once no call is counted, so a call never runs on a destroyed sink.
std::atomic<IVemErrorHandler*> g_sink{nullptr};
std::atomic<int> g_sinkCalls{0};
// Log lines of every thread format with these without holding a lock for the
// formatting itself (const formatting of ICU formats is thread-safe); each
// caller takes its own reference under g_formatLock, so that a replacement or
// VemFrameworksFree never destroys a format that another thread is using.
std::mutex g_formatLock;
std::shared_ptr<const icu::DateFormat> g_dateFormat;
std::shared_ptr<const icu::DateFormat> g_timeFormat;
bool g_rightToLeft = false;
EnvironmentString* g_environment = nullptr;
bool g_netbridgeMode = false;

// The installed sink for the length of one message call.
class SinkCall {
 public:
  SinkCall() {
    g_sinkCalls.fetch_add(1);
    m_sink = g_sink.load();
  }
  ~SinkCall() { g_sinkCalls.fetch_sub(1); }
  SinkCall(const SinkCall&) = delete;
  SinkCall& operator=(const SinkCall&) = delete;
  IVemErrorHandler* sink() const { return m_sink; }

 private:
  IVemErrorHandler* m_sink;
};

// Installs `sink` (g_sink keeps its reference) and releases the one it replaces
// once the message calls that may still use it have returned. Calls that start
// after the exchange see the new sink, so the wait ends when those running
// finish; it is taken only by the rare replacement and shutdown.
void replaceSink(VemRef<IVemErrorHandler> sink) {
  VemRef<IVemErrorHandler> old(g_sink.exchange(sink.detach()));
  if (!old) return;
  while (g_sinkCalls.load() != 0) std::this_thread::yield();
  old.reset();
}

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
  // The console sink is null when its allocation fails: then no sink is installed.
  replaceSink(sink ? VemRef<IVemErrorHandler>::share(sink) : VemRef<IVemErrorHandler>(new VemConsoleErrorHandler));
  {
    std::lock_guard<std::mutex> formats(g_formatLock);
    if (!g_dateFormat) g_dateFormat.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium));
    if (!g_timeFormat) g_timeFormat.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium));
  }
  const char* locale = icu::Locale::getDefault().getName();
  if (!std::strcmp(locale, "he_IL") || !std::strcmp(locale, "he")) setRightToLeftLocked(true);
  return vemora_streamioInit();
}

void VemFrameworksFree() {
  if (g_frameworkLock) {
    VemLock guard(*g_frameworkLock);
    replaceSink(nullptr);
    {
      std::lock_guard<std::mutex> formats(g_formatLock);
      g_dateFormat.reset();
      g_timeFormat.reset();
    }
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

IVemErrorHandler* VemFrameworksSink() { return g_sink.load(); }

void printMsg(int level, const CVemUString& text) {
  SinkCall call;
  if (IVemErrorHandler* sink = call.sink()) sink->printMsg(level, text);
}

void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
              const icu::Formattable* a2) {
  SinkCall call;
  if (IVemErrorHandler* sink = call.sink()) sink->printMsg(level, bundle, key, a0, a1, a2);
}

void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
             const icu::Formattable* a2) {
  SinkCall call;
  if (IVemErrorHandler* sink = call.sink()) sink->sendMsg(bundle, key, a0, a1, a2);
}

void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                 const icu::Formattable* a2) {
  SinkCall call;
  if (IVemErrorHandler* sink = call.sink()) sink->sendWarning(bundle, key, a0, a1, a2);
}

int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
           const icu::Formattable* a1, const icu::Formattable* a2) {
  SinkCall call;
  IVemErrorHandler* sink = call.sink();
  return sink ? sink->getMsg(out, bundle, key, a0, a1, a2) : 0;
}

void printFmt(int level, const char* format, ...) {
  SinkCall call;
  IVemErrorHandler* sink = call.sink();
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
  // A format ICU could not build keeps the one in use.
  std::shared_ptr<const icu::DateFormat> date, time;
  UErrorCode status = U_ZERO_ERROR;
  if (!datePattern.isEmpty()) date = std::make_shared<icu::SimpleDateFormat>(datePattern, status);
  if (U_FAILURE(status)) date.reset();
  status = U_ZERO_ERROR;
  if (!timePattern.isEmpty()) time = std::make_shared<icu::SimpleDateFormat>(timePattern, status);
  if (U_FAILURE(status)) time.reset();
  std::lock_guard<std::mutex> formats(g_formatLock);
  if (date) g_dateFormat.swap(date);
  if (time) g_timeFormat.swap(time);
  // The replaced formats go when the last thread formatting with them is done.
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

void vemora_getDateAndTime(CVemUString& dateText, CVemUString& timeText, const DateTime* when, const void* dateFormat,
                           const void* timeFormat) {
  std::shared_ptr<const icu::DateFormat> sharedDate, sharedTime;
  if (!dateFormat || !timeFormat) {
    std::lock_guard<std::mutex> formats(g_formatLock);
    sharedDate = g_dateFormat;
    sharedTime = g_timeFormat;
  }
  const auto* date = dateFormat ? static_cast<const icu::DateFormat*>(dateFormat) : sharedDate.get();
  const auto* time = timeFormat ? static_cast<const icu::DateFormat*>(timeFormat) : sharedTime.get();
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
