// The message sink the container installs into the frameworks: messages are formatted from
// the registered resource bundles and written to the log files of the calling thread.
#pragma once
#include <memory>

#include "corekit/IVemErrorHandler.h"
#include "corekit/VemRefCount.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ResourceBundles.h"

namespace requestbroker {

class ContainerMessageSink final : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  ContainerMessageSink(std::shared_ptr<ResourceBundles> bundles, std::shared_ptr<ContainerLogs> logs);

  // Ids 24 and 62 answer the sink with a reference added; others null.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                const icu::Formattable* a2) override;
  void printMsg(int level, const CVemUString& text) override;
  // Messages for a client reach it through the response writer of a service thread; the
  // container runs no service threads yet, so on every thread there is nobody to send to.
  void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
               const icu::Formattable* a2) override {}
  void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                   const icu::Formattable* a2) override {}
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override;

  ResourceBundles& bundles() { return *m_bundles; }
  ContainerLogs& logs() { return *m_logs; }

 private:
  ~ContainerMessageSink() override = default;
  // The log files of the calling thread: the container's own until service threads run.
  const ContainerLogs::FileSet& callerFiles() { return m_logs->ownFiles(); }

  const std::shared_ptr<ResourceBundles> m_bundles;
  const std::shared_ptr<ContainerLogs> m_logs;
};

}  // namespace requestbroker
