// A temporary directory of projection init files for the data-home tests of the
// projection layer and of the coordinate systems over it.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Each file added defines the system <key> as a Mercator on the given meridian, so a
// test can tell which directory a system was read from by its central meridian.
class InitFileDirectory {
 public:
  InitFileDirectory() {
    char pattern[] = "/tmp/cartomath_home_XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
  }
  ~InitFileDirectory() {
    for (const std::string& file : files_) std::remove(file.c_str());
    if (!path_.empty()) rmdir(path_.c_str());
  }
  InitFileDirectory(const InitFileDirectory&) = delete;
  InitFileDirectory& operator=(const InitFileDirectory&) = delete;

  void add(const char* name, int meridian) {
    files_.push_back(path_ + "/" + name);
    std::ofstream(files_.back()) << "<key> +proj=merc +lon_0=" << meridian
                                 << " +datum=WGS84 +units=m +no_defs <>\n";
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};
