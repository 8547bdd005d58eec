// Sharing modes over open-file-description locks on four marker bytes per file.
#include "VemShareMode.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace {

// Marker bytes: "used for reading", "used for writing", "reading not shared", "writing not shared".
const off_t kMarkBase = std::numeric_limits<off_t>::max() - 8;
enum Mark : int { kUsesRead = 0, kUsesWrite = 1, kDeniesRead = 2, kDeniesWrite = 3 };

struct flock markLock(Mark mark, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kMarkBase + mark;
  lock.l_len = 1;
  return lock;
}

// -1 when the file system keeps no locks, 0 when set.
int setMark(int fd, Mark mark) {
  struct flock lock = markLock(mark, F_RDLCK);
  return ::fcntl(fd, F_OFD_SETLK, &lock);
}

// True when an open file description other than fd's holds the mark.
bool otherHolds(int fd, Mark mark) {
  struct flock lock = markLock(mark, F_WRLCK);
  if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
  return lock.l_type != F_UNLCK;
}

}  // namespace

namespace vemos {

bool acquireShareMode(int fd, int access, int share) {
  const bool reads = access & kShareRead, writes = access & kShareWrite;
  const bool deniesRead = !(share & kShareRead), deniesWrite = !(share & kShareWrite);
  const struct {
    bool wanted;
    Mark mine, conflicting;
  } marks[] = {
      {reads, kUsesRead, kDeniesRead},
      {writes, kUsesWrite, kDeniesWrite},
      {deniesRead, kDeniesRead, kUsesRead},
      {deniesWrite, kDeniesWrite, kUsesWrite},
  };
  for (const auto& m : marks) {
    if (!m.wanted) continue;
    if (setMark(fd, m.mine) != 0) {
      // Without file locks there are no marks to compare: the open goes ahead as it would
      // on a system without sharing modes.
      if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP) return true;
      return false;
    }
  }
  for (const auto& m : marks)
    if (m.wanted && otherHolds(fd, m.conflicting)) return false;
  return true;
}

}  // namespace vemos
