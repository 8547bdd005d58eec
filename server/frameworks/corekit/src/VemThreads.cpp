// Events, mutexes, threads, identity and the stopwatch over the system layer.
#include "corekit/VemThreads.h"

#include <cstdio>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "win32/Synch.h"
#include "win32/SystemInfo.h"
#include "win32/Thread.h"

VemEvent::VemEvent(int manualReset) : m_handle(win32::createEvent(manualReset == 1)) {}

VemEvent::~VemEvent() { win32::closeEvent(static_cast<win32::EventHandle>(m_handle)); }

void VemEvent::setEvent() { win32::setEvent(static_cast<win32::EventHandle>(m_handle)); }

void VemEvent::resetEvent() { win32::resetEvent(static_cast<win32::EventHandle>(m_handle)); }

void VemEvent::waitEvent() { win32::waitEvent(static_cast<win32::EventHandle>(m_handle)); }

void VemEvent::waitForMultipleEvents(VemEvent** events, int count) {
  if (!events || count <= 0) return;
  for (int i = 0; i < count; ++i) events[i]->waitEvent();
}

VemMutex::VemMutex() : m_handle(win32::createMutex()) {}

VemMutex::~VemMutex() { win32::closeMutex(static_cast<win32::MutexHandle>(m_handle)); }

void VemMutex::lock() { win32::lockMutex(static_cast<win32::MutexHandle>(m_handle)); }

void VemMutex::unlock() { win32::unlockMutex(static_cast<win32::MutexHandle>(m_handle)); }

VemTimer::VemTimer() { std::snprintf(m_text, sizeof m_text, "0.0s"); }

void VemTimer::start() { m_start = win32::tickCount(); }

void VemTimer::stop() { m_stop = win32::tickCount(); }

const char* VemTimer::getElapsedTime() {
  std::snprintf(m_text, sizeof m_text, "%fs", getElapsedSeconds());
  return m_text;
}

double VemTimer::getElapsedSeconds() const { return static_cast<double>(m_stop - m_start) * 0.001; }

void VemTimer::sleep(int milliseconds) { win32::sleepMilliseconds(milliseconds); }

int startThread(void (*function)(void*), void* argument) { return win32::beginThread(function, argument); }

unsigned int getThreadID() { return win32::currentThreadId(); }

unsigned int getProcessID() { return win32::currentProcessId(); }

int getCompName(CVemUString& name) {
  name = CVemUString(u"localhost");
  std::string computer;
  if (!win32::computerName(computer)) return 0;
  name = icu::UnicodeString::fromUTF8(computer);
  name.toLower();
  return 1;
}

void vemora_getSystemInfo(CVemString& os, CVemString& version, CVemString& processor) {
  win32::OsVersion system = win32::osVersion();
  if (!system.name.empty()) os = system.name.c_str();
  if (!system.release.empty()) version = system.release.c_str();
  switch (win32::processorArchitecture()) {
    case win32::kProcessorIntel:
      processor = "Intel";
      break;
    case win32::kProcessorIa64:
      processor = "IA64";
      break;
    case win32::kProcessorAmd64:
      processor = "AMD64";
      break;
    case win32::kProcessorUnknown:
      processor = "Unknown";
      break;
    default:
      break;
  }
}
