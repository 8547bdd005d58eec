// File identities over stat(2), and the writer probe over EFile's sharing modes and fcntl locks.
#include "FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "corekit/CVemUString.h"
#include "corekit/EFile.h"

namespace shapeaccess {

FileIdentity FileIdentity::ofPath(const std::string& path) {
  FileIdentity id;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return id;
  id.exists = true;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  id.writeSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  id.writeNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  return id;
}

std::string systemPath(const CVemUString& path) {
  std::string out;
  path.toUTF8String(out);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool heldByWriter(const CVemUString& path) {
  EFile probe(path);
  if (!probe.IsEditable()) return true;
  // A writer outside corekit marks its writing with an fcntl write lock; asking whether a read
  // lock over the whole file could be placed reports any such lock of another process or open.
  const int fd = ::open(systemPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock = {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return locked;
}

}  // namespace shapeaccess
