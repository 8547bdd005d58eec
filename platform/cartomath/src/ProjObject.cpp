// Helpers over PROJ objects: ownership, authority codes, database look-up and identification.
#include "ProjObject.h"

#include <proj_experimental.h>

#include <strings.h>
#include <cerrno>
#include <cstdlib>

namespace cartomath {

namespace {

const char kFirstAuthority[] = "EPSG";

struct StringListDeleter {
  void operator()(char** list) const { proj_string_list_destroy(list); }
};
using StringListPtr = std::unique_ptr<char*, StringListDeleter>;

// A positive decimal code that fits an int, or 0.
int numericCode(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || errno != 0 || value <= 0 || value > 0x7fffffff) return 0;
  return static_cast<int>(value);
}

bool numbersTransformations(PJ_CONTEXT* ctx, const char* authority) {
  StringListPtr codes(proj_get_codes_from_database(ctx, authority, PJ_TYPE_TRANSFORMATION, 0));
  for (char** code = codes.get(); code && *code; ++code)
    if (numericCode(*code) > 0) return true;
  return false;
}

// The engine's codes are plain numbers, shared by coordinate systems and geographic
// transformations. Besides EPSG, PROJ's database lists authorities that number Earth's systems
// and the transformations between them, authorities whose codes are text (never a number the
// engine could give back), and a catalogue of other celestial bodies with numeric codes of its
// own. Asking that catalogue would turn numbers that no Earth catalogue knows into systems of
// another body, and identifying against the text-code ones would only cost time. So an authority
// is asked when it numbers geographic transformations, as the Earth catalogues do and the others
// do not.
std::vector<std::string> readCodeAuthorities(PJ_CONTEXT* ctx) {
  std::vector<std::string> authorities{kFirstAuthority};
  StringListPtr all(proj_get_authorities_from_database(ctx));
  for (char** name = all.get(); name && *name; ++name)
    if (strcasecmp(*name, kFirstAuthority) != 0 && numbersTransformations(ctx, *name)) authorities.emplace_back(*name);
  return authorities;
}

}  // namespace

std::vector<std::string> codeAuthorities(PJ_CONTEXT* ctx) {
  // Read once per database (a data home may bring its own); the engine lock guards the cache.
  static std::string database;
  static std::vector<std::string> authorities;
  const char* path = proj_context_get_database_path(ctx);
  const std::string current = path ? path : "";
  if (authorities.empty() || current != database) {
    authorities = readCodeAuthorities(ctx);
    database = current;
  }
  return authorities;
}

CodeRef ownCode(PJ_CONTEXT* ctx, const PJ* object) {
  const std::vector<std::string> known = codeAuthorities(ctx);
  for (int i = 0;; ++i) {
    const char* authority = proj_get_id_auth_name(object, i);
    if (!authority) return {};
    const int code = numericCode(proj_get_id_code(object, i));
    if (code <= 0) continue;
    for (const std::string& name : known)
      if (strcasecmp(authority, name.c_str()) == 0) return {name, code};
  }
}

PjPtr fromDatabase(PJ_CONTEXT* ctx, int code, PJ_CATEGORY category, CodeRef* found) {
  if (code <= 0) return nullptr;
  const std::string text = std::to_string(code);
  for (const std::string& authority : codeAuthorities(ctx)) {
    PjPtr object(proj_create_from_database(ctx, authority.c_str(), text.c_str(), category, 0, nullptr));
    if (object) {
      *found = CodeRef{authority, code};
      return object;
    }
  }
  return nullptr;
}

CodeRef identifyCrs(PJ_CONTEXT* ctx, const PJ* crs) {
  CodeRef own = ownCode(ctx, crs);
  if (own.code > 0) return own;
  for (const std::string& authority : codeAuthorities(ctx)) {
    int* confidence = nullptr;
    PJ_OBJ_LIST* candidates = proj_identify(ctx, crs, authority.c_str(), nullptr, &confidence);
    CodeRef match;
    if (candidates) {
      int count = proj_list_get_count(candidates);
      for (int i = 0; i < count && match.code == 0; ++i) {
        if (confidence[i] < 100) break;  // candidates come best first
        PjPtr candidate(proj_list_get(ctx, candidates, i));
        if (candidate) match = ownCode(ctx, candidate.get());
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

}  // namespace cartomath
