// Helpers over PROJ objects: ownership, authority codes, database look-up and identification.
#include "ProjObject.h"

#include <proj_experimental.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>

namespace cartomath {

namespace {

const char* const kAuthorities[] = {"EPSG", "ESRI"};

// A positive decimal code that fits an int, or 0.
int numericCode(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || errno != 0 || value <= 0 || value > 0x7fffffff) return 0;
  return static_cast<int>(value);
}

} // namespace

CodeRef ownCode(const PJ* object) {
  for (int i = 0;; ++i) {
    const char* authority = proj_get_id_auth_name(object, i);
    if (!authority) return {};
    for (const char* known : kAuthorities) {
      int code = numericCode(proj_get_id_code(object, i));
      if (strcasecmp(authority, known) == 0 && code > 0) return {known, code};
    }
  }
}

PjPtr fromDatabase(PJ_CONTEXT* ctx, int code, PJ_CATEGORY category, CodeRef* found) {
  if (code <= 0) return nullptr;
  const std::string text = std::to_string(code);
  for (const char* authority : kAuthorities) {
    PjPtr object(proj_create_from_database(ctx, authority, text.c_str(), category, 0, nullptr));
    if (object) {
      *found = CodeRef{authority, code};
      return object;
    }
  }
  return nullptr;
}

CodeRef identifyCrs(PJ_CONTEXT* ctx, const PJ* crs) {
  CodeRef own = ownCode(crs);
  if (own.code > 0) return own;
  for (const char* authority : kAuthorities) {
    int* confidence = nullptr;
    PJ_OBJ_LIST* candidates = proj_identify(ctx, crs, authority, nullptr, &confidence);
    CodeRef match;
    if (candidates) {
      int count = proj_list_get_count(candidates);
      for (int i = 0; i < count && match.code == 0; ++i) {
        if (confidence[i] < 100) break; // candidates come best first
        PjPtr candidate(proj_list_get(ctx, candidates, i));
        if (candidate) match = ownCode(candidate.get());
      }
      proj_list_destroy(candidates);
    }
    proj_int_list_destroy(confidence);
    if (match.code > 0) return match;
  }
  return {};
}

PjPtr horizontalCrs(PJ_CONTEXT* ctx, const PJ* crs) {
  switch (proj_get_type(crs)) {
  case PJ_TYPE_BOUND_CRS: {
    PjPtr source(proj_get_source_crs(ctx, crs));
    return source ? horizontalCrs(ctx, source.get()) : nullptr;
  }
  case PJ_TYPE_COMPOUND_CRS: {
    PjPtr first(proj_crs_get_sub_crs(ctx, crs, 0));
    return first ? horizontalCrs(ctx, first.get()) : nullptr;
  }
  case PJ_TYPE_GEOGRAPHIC_3D_CRS:
    return PjPtr(proj_crs_demote_to_2D(ctx, nullptr, crs));
  case PJ_TYPE_PROJECTED_CRS: {
    PjPtr base(proj_crs_get_geodetic_crs(ctx, crs));
    if (base && proj_get_type(base.get()) == PJ_TYPE_GEOGRAPHIC_3D_CRS)
      return PjPtr(proj_crs_demote_to_2D(ctx, nullptr, crs));
    return PjPtr(proj_clone(ctx, crs));
  }
  default:
    return PjPtr(proj_clone(ctx, crs));
  }
}

} // namespace cartomath
