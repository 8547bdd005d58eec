// The container's message sink.
#include "requestbroker/ContainerMessageSink.h"

#include "corekit/VemInterfaceIds.h"

namespace requestbroker {

namespace {

bool anyAccepts(const ContainerLogs::FileSet& files, int level) {
  for (const auto& file : files)
    if (file->accepts(level)) return true;
  return false;
}

}  // namespace

ContainerMessageSink::ContainerMessageSink(std::shared_ptr<ResourceBundles> bundles,
                                           std::shared_ptr<ContainerLogs> logs)
    : m_bundles(std::move(bundles)), m_logs(std::move(logs)) {}

void* ContainerMessageSink::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
  addRef();
  return static_cast<IVemErrorHandler*>(this);
}

// The text is formatted only when some file of the caller takes the level.
void ContainerMessageSink::printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0,
                                    const icu::Formattable* a1, const icu::Formattable* a2) {
  const ContainerLogs::FileSet& files = callerFiles();
  if (!anyAccepts(files, level)) return;
  CVemUString text;
  m_bundles->format(text, bundle, key, a0, a1, a2);
  m_logs->write(files, level, text);
}

void ContainerMessageSink::printMsg(int level, const CVemUString& text) {
  const ContainerLogs::FileSet& files = callerFiles();
  if (anyAccepts(files, level)) m_logs->write(files, level, text);
}

int ContainerMessageSink::getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                                 const icu::Formattable* a1, const icu::Formattable* a2) {
  m_bundles->format(out, bundle, key, a0, a1, a2);
  return 1;
}

}  // namespace requestbroker
