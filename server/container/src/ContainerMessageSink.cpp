// The container's message sink.
#include "requestbroker/ContainerMessageSink.h"

#include <cstdio>
#include <string>

#include "corekit/VemInterfaceIds.h"
#include "requestbroker/ServiceThreadIdentity.h"
#include "requestbroker/VemResponseWriter.h"

namespace requestbroker {

namespace {

bool anyAccepts(const ContainerLogs::FileSet& files, int level) {
  for (const auto& file : files)
    if (file->accepts(level)) return true;
  return false;
}

// Set while this thread writes a message. A message raised by the writing itself (the
// frameworks reporting a failed allocation or a text buffer misused) would wait for the lock
// its own thread holds; it goes to standard error instead.
thread_local bool t_writing = false;

class WritingScope {
 public:
  WritingScope() { t_writing = true; }
  ~WritingScope() { t_writing = false; }
  WritingScope(const WritingScope&) = delete;
  WritingScope& operator=(const WritingScope&) = delete;
};

void writeToStandardError(const CVemUString& text) {
  CVemUString copy(text);
  const char* bytes = copy.getUTF8EncodedBuffer();
  std::fprintf(stderr, "%s\n", bytes ? bytes : "");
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
  CVemUString text;
  if (t_writing) {
    m_bundles->format(text, bundle, key, a0, a1, a2);
    writeToStandardError(text);
    return;
  }
  WritingScope writing;
  const ContainerLogs::FileSet& files = callerFiles();
  if (!anyAccepts(files, level)) return;
  m_bundles->format(text, bundle, key, a0, a1, a2);
  m_logs->write(files, level, text);
}

void ContainerMessageSink::printMsg(int level, const CVemUString& text) {
  if (t_writing) {
    writeToStandardError(text);
    return;
  }
  WritingScope writing;
  const ContainerLogs::FileSet& files = callerFiles();
  if (anyAccepts(files, level)) m_logs->write(files, level, text);
}

const ContainerLogs::FileSet& ContainerMessageSink::callerFiles() {
  const ServiceThreadIdentity* identity = currentServiceThread();
  return identity ? m_logs->filesFor(identity->type, identity->version) : m_logs->ownFiles();
}

VemResponseWriter* ContainerMessageSink::callerWriter() {
  const ServiceThreadIdentity* identity = currentServiceThread();
  return identity ? identity->writer : nullptr;
}

std::string ContainerMessageSink::clientText(const char* bundle, const char* key, const icu::Formattable* a0,
                                             const icu::Formattable* a1, const icu::Formattable* a2) {
  CVemUString text;
  m_bundles->format(text, bundle, key, a0, a1, a2);
  std::string bytes;
  text.toUTF8String(bytes);
  return bytes;
}

void ContainerMessageSink::sendMsg(const char* bundle, const char* key, const icu::Formattable* a0,
                                   const icu::Formattable* a1, const icu::Formattable* a2) {
  if (VemResponseWriter* writer = callerWriter()) writer->sendMessage(clientText(bundle, key, a0, a1, a2).c_str());
}

void ContainerMessageSink::sendWarning(const char* bundle, const char* key, const icu::Formattable* a0,
                                       const icu::Formattable* a1, const icu::Formattable* a2) {
  if (VemResponseWriter* writer = callerWriter()) writer->sendWarning(clientText(bundle, key, a0, a1, a2).c_str());
}

int ContainerMessageSink::getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                                 const icu::Formattable* a1, const icu::Formattable* a2) {
  m_bundles->format(out, bundle, key, a0, a1, a2);
  return 1;
}

}  // namespace requestbroker
