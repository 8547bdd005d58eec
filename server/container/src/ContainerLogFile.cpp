// A log file of the container: header block, trailer, limits and rotation.
#include "requestbroker/ContainerLogFile.h"

#include <unicode/smpdtfmt.h>

#include <string>

#include "corekit/CVemString.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemLogFile.h"
#include "corekit/VemLogLine.h"
#include "corekit/VemThreads.h"

namespace requestbroker {

namespace {

bool isNone(const CVemUString& text) { return text == CVemUString(u"!"); }

std::unique_ptr<icu::DateFormat> formatterFor(const CVemUString& pattern) {
  if (pattern.isEmpty() || isNone(pattern)) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, status);
  if (U_FAILURE(status)) return nullptr;
  return format;
}

// The text in the process's code page, as the log file holds it.
std::string encoded(const CVemUString& text) {
  CVemUString copy(text);
  const char* bytes = copy.getCharBuffer();
  return bytes ? std::string(bytes) : std::string();
}

}  // namespace

ContainerLogFile::ContainerLogFile(const CVemUString& basePath, const LogSettings& settings)
    : m_basePath(basePath),
      m_levelMask(settings.levelMask),
      m_configuredMask(settings.levelMask),
      m_sizeLimit(static_cast<long>(settings.maxSizeKb) * 1024),
      m_lineLimit(static_cast<long>(settings.maxLinesK) * 1024),
      m_maxFiles(settings.maxFiles),
      m_numbered(settings.saveFiles) {
  CVemUString type(settings.type);
  CVemUString lineTemplate(settings.lineTemplate);
  vemora_logCheckTemplate(lineTemplate);
  vemora_logSetType(type, lineTemplate, m_template, m_extension);
  if (isNone(settings.extension))
    m_extension.remove();
  else if (!settings.extension.isEmpty())
    m_extension = settings.extension;

  m_fileBase = basePath;
  CVemUString none;
  vemora_logFilename(m_fileBase, none, settings.useHostName, settings.maxFiles < 0);
  m_path = m_fileBase;
  vemora_setFilenameExtension(m_path, m_extension);

  const bool ownHeader = !settings.header.isEmpty() || !settings.trailer.isEmpty();
  if (ownHeader) {
    CVemUString empty;
    if (!settings.header.isEmpty() && !isNone(settings.header)) {
      CVemUString headerTemplate(settings.header);
      vemora_logFormatLine(m_header, VEM_MSG_INIT, headerTemplate, empty, nullptr, nullptr, nullptr);
    }
    if (!settings.trailer.isEmpty() && !isNone(settings.trailer)) {
      CVemUString trailerTemplate(settings.trailer);
      vemora_logFormatLine(m_trailer, VEM_MSG_INIT, trailerTemplate, empty, nullptr, nullptr, nullptr);
    }
  } else {
    vemora_logHdrTlr(type, m_template, m_header, m_trailer);
  }
  if (!m_header.isEmpty()) m_header.append(u"\r\n");
  if (!m_trailer.isEmpty()) m_trailer.append(u"\r\n");
  m_trailerBytes = encoded(m_trailer);
  m_dateFormat = formatterFor(settings.dateFormat);
  m_timeFormat = formatterFor(settings.timeFormat);
}

ContainerLogFile::~ContainerLogFile() {
  if (m_file) std::fclose(m_file);
}

bool ContainerLogFile::open() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_maxFiles > 0) vemora_ageFiles(m_path, m_extension, m_maxFiles);
  if (!openFile(m_path)) return false;
  writeHeaderBlock(false);
  return true;
}

bool ContainerLogFile::isOpen() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_file != nullptr;
}

CVemUString ContainerLogFile::path() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_path;
}

bool ContainerLogFile::openFile(const CVemUString& path) {
  CVemUString copy(path);
  const char* name = copy.getUTF8EncodedBuffer();
  m_file = name ? std::fopen(name, "wb") : nullptr;
  m_offset = 0;
  m_lines = 0;
  return m_file != nullptr;
}

CVemUString ContainerLogFile::formatLine(int level, const CVemUString& text, const DateTime* when) const {
  CVemUString line;
  CVemUString lineTemplate(m_template);
  vemora_logFormatLine(line, level, lineTemplate, text, when, m_dateFormat.get(), m_timeFormat.get());
  line.append(u"\r\n");
  return line;
}

void ContainerLogFile::writeHeaderLine(const CVemUString& text) {
  writeLineLocked(encoded(formatLine(VEM_MSG_INIT, text, nullptr)));
}

void ContainerLogFile::writeHeaderBlock(bool continued) {
  m_offset = 0;
  if (!m_header.isEmpty()) writeLineLocked(encoded(m_header));
  m_lines = 0;
  char line[512];
  std::snprintf(line, sizeof line, "QUARNEL Vemora Version %s Build %s", vemora_versionString(), vemora_buildString());
  writeHeaderLine(CVemUString(line));
  CVemString os, version, processor;
  vemora_getSystemInfo(os, version, processor);
  std::snprintf(line, sizeof line, "Platform: %s, %s, %s", static_cast<const char*>(os),
                static_cast<const char*>(version), static_cast<const char*>(processor));
  writeHeaderLine(CVemUString(line));
  const char* servicePack = vemora_servicePackString();
  if (servicePack && *servicePack) {
    std::snprintf(line, sizeof line, "Vemora Service Pack: %s", servicePack);
    writeHeaderLine(CVemUString(line));
  }
  CVemUString mode(u"Log mode: ");
  mode.append(levelModeText(m_levelMask.load()));
  writeHeaderLine(mode);
  if (continued) writeHeaderLine(CVemUString(u"Continued from previous log"));
}

// The line overwrites the previous trailer; the trailer follows it without moving the write
// offset, so the file always ends with the trailer and stays well formed while it grows.
void ContainerLogFile::writeLineLocked(const std::string& bytes) {
  if (!m_file) return;
  if (std::fseek(m_file, m_offset, SEEK_SET) != 0) return;
  std::fwrite(bytes.data(), 1, bytes.size(), m_file);
  m_offset = std::ftell(m_file);
  ++m_lines;
  if (!m_trailerBytes.empty()) std::fwrite(m_trailerBytes.data(), 1, m_trailerBytes.size(), m_file);
  std::fflush(m_file);
}

bool ContainerLogFile::limitReached(size_t lineBytes) const {
  if (m_sizeLimit > 0 && m_sizeLimit - m_offset < static_cast<long>(lineBytes)) return true;
  return m_lineLimit > 0 && m_lines >= m_lineLimit;
}

void ContainerLogFile::writeMessage(int level, const CVemUString& text, const DateTime& when) {
  const std::string line = encoded(formatLine(level, text, &when));
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_file) return;
  if (limitReached(line.size())) rotateLocked();
  writeLineLocked(line);
}

void ContainerLogFile::setLevel(int mask) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_levelMask.store(mask < 0 ? m_configuredMask : mask);
  if (!m_file) return;
  CVemUString text(u"New log mode: ");
  text.append(levelModeText(m_levelMask.load()));
  const std::string line = encoded(formatLine(VEM_MSG_INIT, text, nullptr));
  if (limitReached(line.size())) rotateLocked();
  writeLineLocked(line);
}

void ContainerLogFile::rotate() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_file) rotateLocked();
}

void ContainerLogFile::rotateLocked() {
  writeHeaderLine(CVemUString(u"Continued in next log"));
  std::fclose(m_file);
  m_file = nullptr;
  if (m_maxFiles >= 0) {
    vemora_ageFiles(m_path, m_extension, m_maxFiles);
  } else if (m_numbered) {
    ++m_counter;
    m_path = m_fileBase;
    m_path.append(u'_');
    m_path.append(CVemUString(std::to_string(m_counter).c_str()));
    vemora_setFilenameExtension(m_path, m_extension);
  }
  if (openFile(m_path)) writeHeaderBlock(true);
}

}  // namespace requestbroker
