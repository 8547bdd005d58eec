// What a path names right now: which file (device and inode) and when it was last written.
// The virtual file layer compares these to see that a path was rewritten or replaced.
#pragma once
#include <cstdint>
#include <string>

class CVemUString;

namespace shapeaccess {

struct FileIdentity {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t writeSeconds = 0;
  int64_t writeNanoseconds = 0;

  // The identity of what `path` names now; `exists` is false when it names nothing.
  static FileIdentity ofPath(const std::string& path);

  bool sameFile(const FileIdentity& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
  // The same file, not written since.
  bool unchanged(const FileIdentity& other) const {
    return sameFile(other) && writeSeconds == other.writeSeconds && writeNanoseconds == other.writeNanoseconds;
  }
};

// The path as the operating system is given it: UTF-8 with '/' separators.
std::string systemPath(const CVemUString& path);

// True when another holder keeps the file at `path` locked for writing: an EFile writer (its
// sharing mode denies others' writing), or any process holding an fcntl write lock on a part of
// it. A missing file is not locked.
bool heldByWriter(const CVemUString& path);

}  // namespace shapeaccess
