// Events and re-entrant mutexes with the semantics of the Win32 kernel objects.
#pragma once
#include "win32port/win32port_export.h"

namespace win32 {

struct EventObject;
struct MutexObject;
using EventHandle = EventObject*;
using MutexHandle = MutexObject*;

// An unnamed event, not signalled. A manual-reset event stays signalled until
// resetEvent; an auto-reset event is cleared by the wait it releases.
WIN32PORT_EXPORT EventHandle createEvent(bool manualReset);
WIN32PORT_EXPORT void setEvent(EventHandle event);
WIN32PORT_EXPORT void resetEvent(EventHandle event);
WIN32PORT_EXPORT void waitEvent(EventHandle event);
// Returns when every one of the events has been signalled (each auto-reset one is consumed).
WIN32PORT_EXPORT void waitAllEvents(EventHandle* events, int count);
WIN32PORT_EXPORT void closeEvent(EventHandle event);

// An unnamed mutex, not owned at creation; the owning thread may lock it again.
WIN32PORT_EXPORT MutexHandle createMutex();
WIN32PORT_EXPORT void lockMutex(MutexHandle mutex);
WIN32PORT_EXPORT void unlockMutex(MutexHandle mutex);
WIN32PORT_EXPORT void closeMutex(MutexHandle mutex);

}  // namespace win32
