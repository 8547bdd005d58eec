// Zip archives through minizip: entry names and times are decided here, and each input is
// streamed through one buffer so that no file is held in memory whole.
#include "corekit/ZipCompressor.h"

#include <fcntl.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "VemOsPath.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemStreamIo.h"

namespace {

const size_t kBufferSize = 131072;
// General purpose flag 11: the entry name is UTF-8, so readers do not take it for an old
// single-byte code page.
const uLong kUtf8NameFlag = 1u << 11;
// Made by a Unix host, format version 2.0. Readers convert the names of entries made on an
// MS-DOS host from the old console code page whatever flag 11 says, which would garble them.
const uLong kVersionMadeBy = (3u << 8) | 20u;
// The Unix mode of every entry (high half of the external attributes): a plain file, rw-r--r--.
const uLong kUnixFileAttributes = static_cast<uLong>(S_IFREG | 0644) << 16;

struct BufferFree {
  void operator()(char* p) const { std::free(p); }
};

// The entry's attributes, with the local-time fields and the MS-DOS date-time word of the
// file's modification time; the time stays zero when it is unknown.
zip_fileinfo entryInfo(const std::string& path) {
  zip_fileinfo info{};
  info.external_fa = kUnixFileAttributes;
  const long when = vemora_fileTime(path.c_str());
  if (when == -1) return info;
  const time_t t = static_cast<time_t>(when);
  struct tm local;
  // The MS-DOS word holds the years 1980 to 2107 only; other times are stored as unknown.
  if (!localtime_r(&t, &local) || local.tm_year < 80 || local.tm_year > 207) return info;
  info.tmz_date.tm_sec = local.tm_sec;
  info.tmz_date.tm_min = local.tm_min;
  info.tmz_date.tm_hour = local.tm_hour;
  info.tmz_date.tm_mday = local.tm_mday;
  info.tmz_date.tm_mon = local.tm_mon;
  info.tmz_date.tm_year = local.tm_year;
  info.dosDate = (static_cast<uLong>(local.tm_year + 1900 - 1980) << 25) |
                 (static_cast<uLong>(local.tm_mon + 1) << 21) | (static_cast<uLong>(local.tm_mday) << 16) |
                 (static_cast<uLong>(local.tm_hour) << 11) | (static_cast<uLong>(local.tm_min) << 5) |
                 (static_cast<uLong>(local.tm_sec) / 2);
  return info;
}

std::string entryName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One entry: started, filled from the file when it opens, and closed. False on any failure of
// the archive or of reading a file that opened.
bool addEntry(zipFile zip, const std::string& path, char* buffer) {
  const zip_fileinfo info = entryInfo(path);
  const int fd = vemora_open(path.c_str(), O_RDONLY);
  struct stat st;
  // Entries of 4 GiB and more need the zip64 extension to hold their sizes.
  const int zip64 = (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size >= 0xffffffffLL) ? 1 : 0;
  if (zipOpenNewFileInZip4_64(zip, entryName(path).c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                              kVersionMadeBy, kUtf8NameFlag, zip64) != ZIP_OK) {
    if (fd >= 0) vemora_close(fd);
    return false;
  }
  bool ok = true;
  if (fd >= 0) {
    for (;;) {
      const long n = vemora_read(fd, buffer, kBufferSize);
      if (n == 0) break;
      if (n < 0 || zipWriteInFileInZip(zip, buffer, static_cast<unsigned>(n)) != ZIP_OK) {
        ok = false;
        break;
      }
    }
    vemora_close(fd);
  }
  if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
  return ok;
}

}  // namespace

int ZipCompressor::compress(const CVemUString& archive, const CVemUStringArray& files) {
  std::unique_ptr<char, BufferFree> buffer(static_cast<char*>(std::malloc(kBufferSize)));
  if (!buffer) return 0;
  zipFile zip = zipOpen64(vemos::osPath(archive).c_str(), APPEND_STATUS_CREATE);
  if (!zip) return 0;
  bool ok = true;
  for (int i = 0; i < files.getCount() && ok; ++i) {
    std::string path;
    files.get(i).toUTF8String(path);
    ok = addEntry(zip, path, buffer.get());
  }
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  return ok ? 1 : 0;
}
