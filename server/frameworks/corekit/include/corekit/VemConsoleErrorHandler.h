// The message sink of programs that install none: log lines on standard output.
#pragma once
#include "corekit/IVemErrorHandler.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT VemConsoleErrorHandler : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  VemConsoleErrorHandler() = default;

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  // Writes a line only when at least one argument is given; the bundle is not read.
  void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                const icu::Formattable* a2) override;
  void printMsg(int level, const CVemUString& text) override;
  void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
               const icu::Formattable* a2) override;
  void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                   const icu::Formattable* a2) override;
  // The key, then a blank and the formatted arguments when there are any; returns 1.
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override;

 protected:
  ~VemConsoleErrorHandler() override = default;
};

// Formats up to three arguments with the pattern "{0}", "{0} {1}" or "{0} {1} {2}",
// the count being the position of the last non-null one. False when none is given.
COREKIT_EXPORT bool vemora_formatArguments(CVemUString& out, const icu::Formattable* a0, const icu::Formattable* a1,
                                           const icu::Formattable* a2);
