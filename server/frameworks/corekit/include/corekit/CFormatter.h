// The locale-bound number parser and printer of requests and responses.
#pragma once
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <cstdint>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT CFormatter : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // The default locale's number format.
  CFormatter();
  // A clone of `format`; the caller keeps its own.
  explicit CFormatter(const icu::NumberFormat* format);
  CFormatter(const CVemUString& language, const CVemUString& country, const CVemUString& variant);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  void init(const CVemUString& language, const CVemUString& country, const CVemUString& variant);
  // Each trims `text` in place; 1 on success, 0 (leaving `out` alone) otherwise. A trimmed
  // text of more than 512 characters is no number.
  int str2double(CVemUString& text, double& out);
  int str2int(CVemUString& text, int& out);
  int str2long(CVemUString& text, long& out);
  int str2longlong(CVemUString& text, int64_t& out);
  void double2str(double value, CVemUString& out);

  const icu::Locale* getLocale() const { return m_locale; }

 protected:
  ~CFormatter() override;

 private:
  COREKIT_NO_EXPORT void adopt(icu::NumberFormat* format);

  icu::Locale* m_locale = nullptr;
  icu::NumberFormat* m_format = nullptr;
  // Whether the format reads plain decimals ("-12.5") as the C library does, so that
  // str2double may read those without the format.
  bool m_readsPlainDecimals = false;
};
