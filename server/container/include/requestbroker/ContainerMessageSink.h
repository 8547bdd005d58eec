// The message sink the container installs into the frameworks: messages are formatted from
// the registered resource bundles and written to the log files of the calling thread.
#pragma once
#include <memory>
#include <string>

#include "corekit/IVemErrorHandler.h"
#include "corekit/VemRefCount.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ResourceBundles.h"

namespace requestbroker {

class VemResponseWriter;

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
  // Messages for a client go through the response writer of the calling service thread;
  // on any other thread they are dropped.
  void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
               const icu::Formattable* a2) override;
  void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                   const icu::Formattable* a2) override;
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override;

  ResourceBundles& bundles() { return *m_bundles; }
  ContainerLogs& logs() { return *m_logs; }

 private:
  ~ContainerMessageSink() override = default;
  // The log files of the calling thread: its component type and version's on a service
  // thread, else the container's own.
  const ContainerLogs::FileSet& callerFiles();
  // The response writer of the calling service thread; null on any other thread.
  VemResponseWriter* callerWriter();
  // The bundle's message in UTF-8, as a client is sent it.
  std::string clientText(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                         const icu::Formattable* a2);

  const std::shared_ptr<ResourceBundles> m_bundles;
  const std::shared_ptr<ContainerLogs> m_logs;
};

}  // namespace requestbroker
