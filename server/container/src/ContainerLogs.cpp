// The container's log files by component type and version.
#include "requestbroker/ContainerLogs.h"

#include <cstdio>
#include <mutex>

namespace requestbroker {

namespace {

std::u16string key(const CVemUString& text) { return std::u16string(text.getBuffer(), text.length()); }

}  // namespace

ContainerLogs::ContainerLogs(const CVemUString& logDirectory, const CVemUString& logName,
                             std::vector<LogSettings> types, std::shared_ptr<const ResourceBundles> bundles)
    : m_logDirectory(logDirectory), m_logName(logName), m_types(std::move(types)), m_bundles(std::move(bundles)) {}

const ContainerLogs::FileSet& ContainerLogs::filesFor(const CVemUString& type, const CVemUString& version) {
  CVemUString fileName(type);
  if (!version.isEmpty()) {
    fileName.append(u'_');
    fileName.append(version);
  }
  return filesNamed(type, version, fileName);
}

const ContainerLogs::FileSet& ContainerLogs::ownFiles() {
  return filesNamed(CVemUString(), CVemUString(), CVemUString(u"Container"));
}

const ContainerLogs::FileSet& ContainerLogs::filesNamed(const CVemUString& type, const CVemUString& version,
                                                        const CVemUString& fileName) {
  const auto wanted = std::make_pair(key(type), key(version));
  {
    std::shared_lock<std::shared_mutex> reading(m_lock);
    auto found = m_sets.find(wanted);
    if (found != m_sets.end()) return found->second;
  }
  std::unique_lock<std::shared_mutex> writing(m_lock);
  auto found = m_sets.find(wanted);
  if (found != m_sets.end()) return found->second;
  CVemUString name(m_logName);
  name.append(u'_');
  name.append(fileName);
  CVemUString base(m_logDirectory);
  base.addFile(name);
  FileSet files;
  for (const LogSettings& settings : m_types) {
    auto file = std::make_unique<ContainerLogFile>(base, settings);
    // A file that cannot be opened is reported once and stays in the set, writing nothing.
    if (!file->open()) {
      CVemUString text;
      const icu::Formattable path(file->path());
      m_bundles->format(text, "requestbroker", "msgBADLOGPATH", &path, nullptr, nullptr);
      std::fprintf(stderr, "%s\n", text.getUTF8EncodedBuffer());
    }
    files.push_back(std::move(file));
  }
  return m_sets.emplace(wanted, std::move(files)).first->second;
}

void ContainerLogs::write(const FileSet& files, int level, const CVemUString& text) {
  DateTime now;
  vemora_getDateAndTime(&now);
  for (const auto& file : files)
    if (file->accepts(level)) file->writeMessage(level, text, now);
}

void ContainerLogs::setAllLevels(bool all) {
  std::shared_lock<std::shared_mutex> reading(m_lock);
  for (auto& set : m_sets)
    for (auto& file : set.second) file->setLevel(all ? kAllLevels : -1);
}

void ContainerLogs::rotateAll() {
  std::shared_lock<std::shared_mutex> reading(m_lock);
  for (auto& set : m_sets)
    for (auto& file : set.second) file->rotate();
}

}  // namespace requestbroker
