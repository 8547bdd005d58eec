// The code-page calls over ICU's converter list.
#include "i18nkit/i18nkit.h"

#include <unicode/uclean.h>
#include <unicode/ucnv.h>

#include <cstring>

namespace {

// ICU keeps its canonical names for the life of the process, so callers may hold them.
const char* canonicalName(const char* name) {
  if (!name) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  // Alias 0 of a converter is its canonical name.
  const char* canonical = ucnv_getAlias(name, 0, &status);
  if (U_FAILURE(status) || !canonical) return name;
  return canonical;
}

}  // namespace

extern "C" {

int quarnel_InitICU() {
  UErrorCode status = U_ZERO_ERROR;
  u_init(&status);
  if (U_FAILURE(status)) return status;
  // Opening the default converter once loads the alias table the other calls read.
  UConverter* converter = ucnv_open(nullptr, &status);
  if (converter) ucnv_close(converter);
  return U_FAILURE(status) ? status : 0;
}

int quarnel_GetDefaultCPID() {
  const char* wanted = canonicalName(ucnv_getDefaultName());
  if (!wanted) return -1;
  const int32_t count = ucnv_countAvailable();
  for (int32_t id = 0; id < count; ++id) {
    const char* name = canonicalName(ucnv_getAvailableName(id));
    if (name && std::strcmp(name, wanted) == 0) return id;
  }
  return -1;
}

const char* quarnel_GetCPNameFromID(int id) {
  if (id < 0 || id >= ucnv_countAvailable()) return "";
  const char* name = ucnv_getAvailableName(id);
  return name ? name : "";
}

const char* quarnel_GetDefaultCPName() {
  const char* name = ucnv_getDefaultName();
  return name ? name : "";
}
}
