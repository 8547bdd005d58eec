// Events and re-entrant mutexes with the semantics of the Win32 kernel objects.
#pragma once

namespace win32 {

struct EventObject;
struct MutexObject;
using EventHandle = EventObject*;
using MutexHandle = MutexObject*;

// An unnamed event, not signalled. A manual-reset event stays signalled until
// resetEvent; an auto-reset event is cleared by the wait it releases.
EventHandle createEvent(bool manualReset);
void setEvent(EventHandle event);
void resetEvent(EventHandle event);
void waitEvent(EventHandle event);
// Returns when every one of the events has been signalled (each auto-reset one is consumed).
void waitAllEvents(EventHandle* events, int count);
void closeEvent(EventHandle event);

// An unnamed mutex, not owned at creation; the owning thread may lock it again.
MutexHandle createMutex();
void lockMutex(MutexHandle mutex);
void unlockMutex(MutexHandle mutex);
void closeMutex(MutexHandle mutex);

}  // namespace win32
