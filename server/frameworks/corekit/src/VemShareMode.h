// The sharing modes of files opened on the system this code was first written for, between
// holders that all open through corekit: what a holder does with the file (read, write) and
// what it lets others do at the same time.
#pragma once

namespace vemos {

enum : int { kShareRead = 1, kShareWrite = 2 };

// Marks the open file `fd` (which must be open for reading) as used with `access` and
// sharing `share` (both of kShareRead and kShareWrite), and tests the marks of every other
// open of the same file. False when another holder's use is not shared by this open, or this
// open's use is not shared by another holder; the caller then closes `fd`, which removes its
// marks. On a file system without file locks every open is allowed.
//
// The marks are shared open-file-description locks on bytes at the very end of the offset
// range, far past any real data: they belong to the open file description, so they vanish with
// its last descriptor, and they are seen across threads and processes alike. Each open marks
// first and tests afterwards, so of two opens that race, at least one sees the other.
bool acquireShareMode(int fd, int access, int share);

}  // namespace vemos
