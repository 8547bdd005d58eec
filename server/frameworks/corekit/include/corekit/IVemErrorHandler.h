// The message sink that every library's messages go through.
#pragma once
#include <unicode/fmtable.h>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

// Message levels are single bits so that a sink can select them by mask.
enum VemMsgLevel {
  VEM_MSG_INIT = 0,
  VEM_MSG_ERROR = 1,
  VEM_MSG_WARNING = 2,
  VEM_MSG_STAT1 = 4,
  VEM_MSG_STAT2 = 8,
  VEM_MSG_INFO1 = 16,
  VEM_MSG_INFO2 = 32,
  VEM_MSG_INFO3 = 64,
};

class COREKIT_EXPORT IVemErrorHandler : public IVemObject {
 public:
  // A keyed message of `bundle`; the arguments fill {0}, {1} and {2}, each may be null.
  virtual void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0,
                        const icu::Formattable* a1, const icu::Formattable* a2) = 0;
  virtual void printMsg(int level, const CVemUString& text) = 0;
  // An error or a warning that the client of the current request must see.
  virtual void sendMsg(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                       const icu::Formattable* a2) = 0;
  virtual void sendWarning(const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                           const icu::Formattable* a2) = 0;
  // The formatted text into `out`; 1 on success.
  virtual int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                     const icu::Formattable* a1, const icu::Formattable* a2) = 0;

 protected:
  ~IVemErrorHandler() override;
};
