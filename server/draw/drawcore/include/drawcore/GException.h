// The engine's exceptions: a kind code and a detail value, thrown by value. Engine code that can
// recover catches them; other code lets them pass to the caller.
#pragma once
#include <exception>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GException : public std::exception {
 public:
  enum Kind { kNilParam = 2, kBadParam = 3, kOS = 5 };

  GException(int kind, int detail) : m_kind(kind), m_detail(detail) {}
  ~GException() override;
  const char* what() const noexcept override;

  int kind() const { return m_kind; }
  int detail() const { return m_detail; }

 private:
  int m_kind;
  int m_detail;
};

// A required pointer is null.
class DRAWCORE_EXPORT GNilParamException : public GException {
 public:
  explicit GNilParamException(int detail = 0) : GException(kNilParam, detail) {}
  ~GNilParamException() override;
};

// An argument is out of range.
class DRAWCORE_EXPORT GBadParamException : public GException {
 public:
  explicit GBadParamException(int detail = 0) : GException(kBadParam, detail) {}
  ~GBadParamException() override;
};

// An operating-system, file or stream call failed; the detail is its error code or -1.
class DRAWCORE_EXPORT GOSException : public GException {
 public:
  explicit GOSException(int detail = -1) : GException(kOS, detail) {}
  ~GOSException() override;
};

// A failure the engine names in words (kind kBadParam, detail 0); what() answers the text, which
// must outlive the exception (the engine passes literals).
class DRAWCORE_EXPORT GTextException : public GException {
 public:
  explicit GTextException(const char* text) : GException(kBadParam, 0), m_text(text) {}
  ~GTextException() override;
  const char* what() const noexcept override;

 private:
  const char* m_text;
};
