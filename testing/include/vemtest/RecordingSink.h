// A message sink for tests that records every message it is given, and the installer that puts
// one in place for the length of a test.
#pragma once
#include <unicode/locid.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corekit/IVemErrorHandler.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"

class VemMessageCatalog;

namespace vemtest {

// Messages may come from several threads at once (parsers or request threads report through the
// one installed sink): recording is guarded by a lock. Tests read `messages` once the threads
// that report have finished.
class RecordingSink : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  struct Message {
    int level;
    std::string text;  // the text, or "bundle:key" for a keyed message
  };

  // getMsg answers the key alone.
  RecordingSink();
  // getMsg formats from the build tree's compiled bundles in `locale`, as a container's sink
  // does; a key the bundles lack comes back as the key.
  explicit RecordingSink(const icu::Locale& locale);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                const icu::Formattable* a2) override;
  void printMsg(int level, const CVemUString& text) override;
  void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
               const icu::Formattable* a2) override;
  void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                   const icu::Formattable* a2) override;
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override;

  // Every recorded text one after the other, for tests that look for a text anywhere.
  std::string printed() const;

  std::vector<Message> messages;

 protected:
  ~RecordingSink() override;

 private:
  void record(int level, std::string text);

  mutable std::mutex m_lock;
  std::unique_ptr<VemMessageCatalog> m_catalog;
};

// Installs a recording sink for the length of a test and frees the frameworks after it.
class WithRecordingSink {
 public:
  WithRecordingSink();
  // The sink formats from the compiled bundles in `locale`.
  explicit WithRecordingSink(const icu::Locale& locale);
  ~WithRecordingSink();
  WithRecordingSink(const WithRecordingSink&) = delete;
  WithRecordingSink& operator=(const WithRecordingSink&) = delete;

  VemRef<RecordingSink> sink;
};

}  // namespace vemtest
