// The small parts of a coordinate system: unit, prime meridian, projection method and parameter.
#pragma once

#include "CartomathObject.h"

#include <string>

namespace cartomath {

struct Unit : cartomath_struct_t {
  static constexpr Kind kKind = Kind::Unit;
  Unit(std::string unitName, double unitFactor, int unitCode)
      : cartomath_struct_t(kKind), name(std::move(unitName)), factor(unitFactor) {
    code = unitCode;
    isPart = true;
  }
  std::string name;
  double factor;  // radians or metres per unit
};

struct PrimeMeridian : cartomath_struct_t {
  static constexpr Kind kKind = Kind::PrimeMeridian;
  PrimeMeridian(double degrees, int pmCode) : cartomath_struct_t(kKind), longitude(degrees) {
    code = pmCode;
    isPart = true;
  }
  double longitude;  // degrees east of Greenwich
};

struct Projection : cartomath_struct_t {
  static constexpr Kind kKind = Kind::Projection;
  Projection(std::string methodName, int projectionCode) : cartomath_struct_t(kKind), name(std::move(methodName)) {
    code = projectionCode;
    isPart = true;
  }
  std::string name;
};

struct Parameter : cartomath_struct_t {
  static constexpr Kind kKind = Kind::Parameter;
  Parameter(std::string parameterName, double parameterValue, int parameterCode)
      : cartomath_struct_t(kKind), name(std::move(parameterName)), value(parameterValue) {
    code = parameterCode;
    isPart = true;
  }
  std::string name;
  double value;
};

}  // namespace cartomath
