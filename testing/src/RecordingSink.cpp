// A message sink for tests that records every message it is given.
#include "vemtest/RecordingSink.h"

#include "corekit/VemFrameworks.h"
#include "corekit/VemMessageCatalog.h"
#include "vemtest/Utf8.h"

namespace vemtest {

RecordingSink::RecordingSink() = default;

RecordingSink::RecordingSink(const icu::Locale& locale)
    : m_catalog(std::make_unique<VemMessageCatalog>(CVemUString(VEM_TEST_MESSAGE_DIR), locale)) {}

RecordingSink::~RecordingSink() = default;

void* RecordingSink::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
  addRef();
  return this;
}

void RecordingSink::printMsg(int level, const char* bundle, const char* key, const icu::Formattable*,
                             const icu::Formattable*, const icu::Formattable*) {
  record(level, std::string(bundle) + ":" + key);
}

void RecordingSink::printMsg(int level, const CVemUString& text) { record(level, utf8(text)); }

void RecordingSink::sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                            const icu::Formattable* a2) {
  printMsg(VEM_MSG_ERROR, bundle, key, a0, a1, a2);
}

void RecordingSink::sendWarning(const char* bundle, const char* key, const icu::Formattable* a0,
                                const icu::Formattable* a1, const icu::Formattable* a2) {
  printMsg(VEM_MSG_WARNING, bundle, key, a0, a1, a2);
}

int RecordingSink::getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                          const icu::Formattable* a1, const icu::Formattable* a2) {
  // A container's sink answers a key its bundles lack with the key: the catalogue's 0 for that
  // case is not passed on.
  if (m_catalog)
    m_catalog->format(out, bundle, key, a0, a1, a2);
  else
    out = CVemUString(key);
  return 1;
}

std::string RecordingSink::printed() const {
  std::lock_guard<std::mutex> guard(m_lock);
  std::string all;
  for (const Message& message : messages) all += message.text;
  return all;
}

void RecordingSink::record(int level, std::string text) {
  std::lock_guard<std::mutex> guard(m_lock);
  messages.push_back({level, std::move(text)});
}

WithRecordingSink::WithRecordingSink() : sink(new RecordingSink) { VemFrameworksInit(sink.get()); }

WithRecordingSink::WithRecordingSink(const icu::Locale& locale) : sink(new RecordingSink(locale)) {
  VemFrameworksInit(sink.get());
}

WithRecordingSink::~WithRecordingSink() { VemFrameworksFree(); }

}  // namespace vemtest
