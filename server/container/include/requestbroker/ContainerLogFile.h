// One log file of the container: a log type of one component type and version, with its
// header block, a trailer kept at the end of the file, and rotation by size and line count.
#pragma once
#include <unicode/datefmt.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemFrameworks.h"
#include "requestbroker/LogSettings.h"

namespace requestbroker {

// Messages come from any thread: writes, level changes and rotations are serialised by the
// file's own mutex; the level test reads an atomic mask and takes no lock.
class ContainerLogFile {
 public:
  // `basePath` is the log directory joined with the file's name before its host name,
  // process id and extension.
  ContainerLogFile(const CVemUString& basePath, const LogSettings& settings);
  ~ContainerLogFile();
  ContainerLogFile(const ContainerLogFile&) = delete;
  ContainerLogFile& operator=(const ContainerLogFile&) = delete;

  // Shifts older copies when asked and opens the file (created or truncated) with its
  // header block; false when the file cannot be opened (the file then writes nothing).
  bool open();
  bool isOpen() const;
  // The path of the file being written.
  CVemUString path() const;

  bool accepts(int level) const { return levelAccepted(m_levelMask.load(), level); }
  // Formats and writes one message line, rotating first when a limit is reached.
  void writeMessage(int level, const CVemUString& text, const DateTime& when);
  // A negative mask means the configured one; an open file records the new mode.
  void setLevel(int mask);
  // Ends the file with "Continued in next log" and starts the next one.
  void rotate();

 private:
  void rotateLocked();
  bool openFile(const CVemUString& path);
  void writeHeaderBlock(bool continued);
  void writeHeaderLine(const CVemUString& text);
  // Writes the line's bytes (in the process's code page) at the write offset.
  void writeLineLocked(const std::string& bytes);
  // A line with its "\r\n", formatted with the template; `when` null means now.
  CVemUString formatLine(int level, const CVemUString& text, const DateTime* when) const;
  bool limitReached(size_t lineBytes) const;

  mutable std::mutex m_lock;
  CVemUString m_basePath;
  CVemUString m_fileBase;  // the base path with host name and process id, no extension
  CVemUString m_extension;
  CVemUString m_path;
  CVemUString m_template;
  CVemUString m_header;   // with "\r\n" when not empty
  CVemUString m_trailer;  // with "\r\n" when not empty
  std::string m_trailerBytes;
  std::unique_ptr<icu::DateFormat> m_dateFormat;
  std::unique_ptr<icu::DateFormat> m_timeFormat;
  std::atomic<int> m_levelMask;
  const int m_configuredMask;
  const long m_sizeLimit;
  const long m_lineLimit;
  const int m_maxFiles;
  const bool m_numbered;
  int m_counter = 0;
  std::FILE* m_file = nullptr;
  long m_offset = 0;
  long m_lines = 0;
};

}  // namespace requestbroker
