// Shared helpers of the engine tests: owning holders of engine objects, PROJ's cs2cs (from the
// shared test helpers) and references to systems of the database's other authorities.
#pragma once

#include "cartomath/cartomath.h"
#include "vemtest/Cs2cs.h"

#include <memory>
#include <string>
#include <vector>

using vemtest::runCs2cs;

struct CoordSysDeleter {
  void operator()(cartomath_struct_t* cs) const { cartomath_coordsys_del(cs); }
};
struct GeogTranDeleter {
  void operator()(cartomath_struct_t* tran) const { cartomath_geogtran_del(tran); }
};
struct PcsInfoDeleter {
  void operator()(cartomath_pcsinfo_t* info) const { cartomath_pcsinfo_del(info); }
};
using CoordSysPtr = std::unique_ptr<cartomath_struct_t, CoordSysDeleter>;
using GeogTranPtr = std::unique_ptr<cartomath_struct_t, GeogTranDeleter>;
using PcsInfoPtr = std::unique_ptr<cartomath_pcsinfo_t, PcsInfoDeleter>;

std::string textOf(const cartomath_struct_t* cs);

// The "AUTHORITY:code" reference of the coordinate system of this number under the first
// authority of PROJ's database, EPSG aside, that has one; "" when none has. Tests name systems
// that only the database's other authorities define this way.
std::string otherAuthorityReference(int code);
