// Shared helpers of the engine tests: texts of engine objects and references to systems of the
// database's other authorities.
#include "CartomathTestSupport.h"

#include <proj.h>

std::string textOf(const cartomath_struct_t* cs) {
  char text[CARTOMATH_TEXT_SIZE];
  return cartomath_coordsys_to_string(cs, text) ? std::string(text) : std::string();
}

std::string otherAuthorityReference(int code) {
  PJ_CONTEXT* ctx = proj_context_create();
  const std::string number = std::to_string(code);
  std::string reference;
  PROJ_STRING_LIST authorities = proj_get_authorities_from_database(ctx);
  for (PROJ_STRING_LIST name = authorities; name && *name && reference.empty(); ++name) {
    if (std::string(*name) == "EPSG") continue;
    PJ* crs = proj_create_from_database(ctx, *name, number.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
    if (crs) reference = std::string(*name) + ":" + number;
    proj_destroy(crs);
  }
  proj_string_list_destroy(authorities);
  proj_context_destroy(ctx);
  return reference;
}
