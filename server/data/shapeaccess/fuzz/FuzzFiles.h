// Files the shapefile fuzz targets write their input into before opening it the way a data
// source does: one scratch folder per process, and whole-file writes.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace shapefuzz {

// One folder per process under /tmp, made on first use; the first call's `prefix` names it.
inline const std::string& scratchFolder(const char* prefix) {
  static const std::string path = [prefix] {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    return std::string(made ? made : "/tmp");
  }();
  return path;
}

inline bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace shapefuzz
