// A fresh folder for one test, removed with everything in it at the end, and whole-file
// reading and writing for the files a test puts there.
#pragma once
#include <filesystem>
#include <string>

namespace vemtest {

// The folder is made under the system's temporary folder when the object is made; a folder
// that cannot be made or removed fails the calling test (the path is then empty).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Writes `bytes` as the whole file; a file that cannot be written fails the calling test.
void writeFile(const std::string& path, const std::string& bytes);
// The whole file; a file that cannot be read fails the calling test and gives "".
std::string readFile(const std::string& path);

}  // namespace vemtest
