// A message sink for tests that records every message it is given.
#pragma once
#include <string>
#include <vector>

#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemFrameworks.h"

class RecordingSink : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  struct Message {
    int level;
    std::string text;  // the text, or "bundle:key" for a keyed message
  };

  void* queryInterface(long id) override {
    if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int level, const char* bundle, const char* key, const icu::Formattable*,
                const icu::Formattable*, const icu::Formattable*) override {
    messages.push_back({level, std::string(bundle) + ":" + key});
  }
  void printMsg(int level, const CVemUString& text) override {
    std::string utf8;
    text.toUTF8String(utf8);
    messages.push_back({level, utf8});
  }
  void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
               const icu::Formattable* a2) override {
    printMsg(VEM_MSG_ERROR, bundle, key, a0, a1, a2);
  }
  void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0,
                   const icu::Formattable* a1, const icu::Formattable* a2) override {
    printMsg(VEM_MSG_WARNING, bundle, key, a0, a1, a2);
  }
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable*,
             const icu::Formattable*, const icu::Formattable*) override {
    out = CVemUString(key);
    return 1;
  }

  std::vector<Message> messages;

 protected:
  ~RecordingSink() override = default;
};

// Installs a recording sink for the length of a test and frees the frameworks after it.
class WithRecordingSink {
 public:
  WithRecordingSink() : sink(new RecordingSink) { VemFrameworksInit(sink); }
  ~WithRecordingSink() {
    sink->release();
    VemFrameworksFree();
  }
  RecordingSink* sink;
};

inline std::string utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}
