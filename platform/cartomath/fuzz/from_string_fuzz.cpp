// Fuzz target: reading coordinate systems and transformations from outside text, then writing
// their text and names back into fixed buffers.
#include "cartomath/cartomath.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  char buffer[CARTOMATH_TEXT_SIZE];
  char name[CARTOMATH_NAME_SIZE];
  if (cartomath_struct_t* cs = cartomath_coordsys_from_string(text.c_str())) {
    cartomath_coordsys_to_string(cs, buffer);
    cartomath_geogcs_name(cs, name);
    cartomath_projcs_name(cs, name);
    cartomath_unit_name(cartomath_geogcs_unit(cs), name);
    cartomath_pcsinfo_del(cartomath_pcsinfo_generate(cs));
    cartomath_coordsys_del(cs);
  }
  if (cartomath_struct_t* tran = cartomath_geogtran_from_string(text.c_str())) {
    cartomath_geogtran_to_string(tran, buffer);
    cartomath_geogtran_name(tran, name);
    cartomath_geogtran_del(tran);
  }
  return 0;
}
