// The container's log files: one set per component type and version, one file per log type,
// created on the first message of that type and version.
#pragma once
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "corekit/CVemUString.h"
#include "requestbroker/ContainerLogFile.h"
#include "requestbroker/LogSettings.h"
#include "requestbroker/ResourceBundles.h"

namespace requestbroker {

// Any thread may write. A set, once created, never changes, so writers share the lock and
// only the creation of a set takes it alone; each file serialises its own writes.
class ContainerLogs {
 public:
  using FileSet = std::vector<std::unique_ptr<ContainerLogFile>>;

  // `logName` is the container's log name (the container ID without its domain); `bundles`
  // give the text reporting a file that cannot be opened.
  ContainerLogs(const CVemUString& logDirectory, const CVemUString& logName, std::vector<LogSettings> types,
                std::shared_ptr<const ResourceBundles> bundles);

  // The files of a component type and version ("<logName>_<type>_<version>"), created and
  // opened on the first message of that type and version.
  const FileSet& filesFor(const CVemUString& type, const CVemUString& version);
  // The files of the container's own threads ("<logName>_Container").
  const FileSet& ownFiles();
  // Writes the message, stamped once, to every file of the set that accepts its level.
  void write(const FileSet& files, int level, const CVemUString& text);
  // SETLOGS: every file to all levels (127), or back to its configured levels.
  void setAllLevels(bool all);
  // CYCLELOGS: every file rotates.
  void rotateAll();

 private:
  const FileSet& filesNamed(const CVemUString& type, const CVemUString& version, const CVemUString& fileName);

  const CVemUString m_logDirectory;
  const CVemUString m_logName;
  const std::vector<LogSettings> m_types;
  const std::shared_ptr<const ResourceBundles> m_bundles;
  std::shared_mutex m_lock;
  // Keyed by type and version; the container's own set has an empty type.
  std::map<std::pair<std::u16string, std::u16string>, FileSet> m_sets;
};

}  // namespace requestbroker
