// A coordinate system of the engine: a 2D geographic or projected PROJ system with its parts.
#include "CoordSys.h"

#include "ParameterSlots.h"
#include "WktText.h"

#include <proj_experimental.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace cartomath {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// PROJ's WKT1 dialect of shapefile projection files: the text form listed after GDAL's WKT1.
constexpr PJ_WKT_TYPE kWkt1ProjectionFiles = static_cast<PJ_WKT_TYPE>(PJ_WKT1_GDAL + 1);

// The first WKT that PROJ writes and that fits the caller's buffer: the engine's WKT dialect, then
// GDAL's WKT1 and WKT2 for systems that dialect cannot express; else the code reference.
std::string textForm(PJ_CONTEXT* ctx, const PJ* crs, const CodeRef& ref) {
  const char* const options[] = {"MULTILINE=NO", nullptr};
  for (PJ_WKT_TYPE type : {kWkt1ProjectionFiles, PJ_WKT1_GDAL, PJ_WKT2_2019_SIMPLIFIED}) {
    const char* wkt = proj_as_wkt(ctx, crs, type, options);
    if (wkt && std::strlen(wkt) < CARTOMATH_TEXT_SIZE) return wkt;
  }
  return ref.code > 0 ? ref.crsReference() : std::string();
}

// Longitude (easting) first, under the system's own name: PROJ names a reordered system anew.
PjPtr normalized(PJ_CONTEXT* ctx, const PJ* crs) {
  PjPtr reordered(proj_normalize_for_visualization(ctx, crs));
  const char* name = proj_get_name(crs);
  if (!reordered || !name) return reordered;
  return PjPtr(proj_alter_name(ctx, reordered.get(), name));
}

// The catalogue's system of this code when it is equivalent to `crs`, else null.
PjPtr catalogueEntry(PJ_CONTEXT* ctx, const CodeRef& ref, const PJ* crs) {
  if (ref.code <= 0) return nullptr;
  PjPtr entry(proj_create_from_database(ctx, ref.authority.c_str(), std::to_string(ref.code).c_str(), PJ_CATEGORY_CRS,
                                        0, nullptr));
  if (!entry) return nullptr;
  PjPtr horizontal = horizontalCrs(ctx, entry.get());
  if (!horizontal || proj_get_type(horizontal.get()) != proj_get_type(crs) ||
      !proj_is_equivalent_to_with_ctx(ctx, horizontal.get(), crs, PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS))
    return nullptr;
  return horizontal;
}

int codeOf(const char* text) { return text ? std::atoi(text) : 0; }

}  // namespace

std::unique_ptr<CoordSys> CoordSys::build(PJ_CONTEXT* ctx, const PJ* source, CodeRef ref, bool identify) {
  PjPtr horizontal = horizontalCrs(ctx, source);
  if (!horizontal) return nullptr;
  PJ_TYPE type = proj_get_type(horizontal.get());
  if (type != PJ_TYPE_GEOGRAPHIC_2D_CRS && type != PJ_TYPE_PROJECTED_CRS) return nullptr;

  if (ref.code <= 0 && identify) {
    ref = identifyCrs(ctx, horizontal.get());
    // A system read from text that matches its catalogue entry becomes that entry, so that it has
    // the same text, name and values as the system made from the code.
    if (PjPtr entry = catalogueEntry(ctx, ref, horizontal.get())) horizontal = std::move(entry);
  }
  std::unique_ptr<CoordSys> cs(new CoordSys);
  cs->geographic = type == PJ_TYPE_GEOGRAPHIC_2D_CRS;
  cs->crs = normalized(ctx, horizontal.get());
  if (!cs->crs) return nullptr;
  cs->code = ref.code > 0 ? ref.code : 0;
  cs->authority = ref.authority;
  cs->text = textForm(ctx, cs->crs.get(), ref);
  cs->name = wktRootName(cs->text);
  if (cs->name.empty()) {
    const char* name = proj_get_name(cs->crs.get());
    cs->name = name ? name : "";
  }
  if (!cs->readUnit(ctx)) return nullptr;
  if (cs->geographic ? !cs->readGeographic(ctx) : !cs->readProjected(ctx, horizontal.get())) return nullptr;
  return cs;
}

bool CoordSys::readUnit(PJ_CONTEXT* ctx) {
  PjPtr axes(proj_crs_get_coordinate_system(ctx, crs.get()));
  double factor = 0;
  const char* unitName = nullptr;
  const char* unitAuthority = nullptr;
  const char* unitCode = nullptr;
  if (!axes || !proj_cs_get_axis_info(ctx, axes.get(), 0, nullptr, nullptr, nullptr, &factor, &unitName, &unitAuthority,
                                      &unitCode))
    return false;
  // The engine's name of the unit is the one its text form writes.
  std::string name = wktChildName(text, "UNIT");
  if (name.empty()) name = unitName ? unitName : "";
  int code = unitAuthority && std::strcmp(unitAuthority, "EPSG") == 0 ? codeOf(unitCode) : 0;
  unit.reset(new Unit(name, factor, code));
  return factor > 0;
}

bool CoordSys::readGeographic(PJ_CONTEXT* ctx) {
  PjPtr meridian(proj_get_prime_meridian(ctx, crs.get()));
  double longitude = 0;
  double factor = 0;
  if (!meridian || !proj_prime_meridian_get_parameters(ctx, meridian.get(), &longitude, &factor, nullptr)) return false;
  CodeRef pmCode = ownCode(ctx, meridian.get());
  primem.reset(new PrimeMeridian(longitude * factor * kDegreesPerRadian, pmCode.authority == "EPSG" ? pmCode.code : 0));
  return true;
}

bool CoordSys::readProjected(PJ_CONTEXT* ctx, const PJ* horizontal) {
  PjPtr baseCrs(proj_crs_get_geodetic_crs(ctx, horizontal));
  if (!baseCrs) return false;
  base = build(ctx, baseCrs.get(), CodeRef{}, true);
  if (!base || !base->geographic) return false;
  base->isPart = true;
  if (!readProjection(ctx)) return false;

  PJ* projected = crs.get();
  PJ* geographic = base->crs.get();
  converters_.reset(new ThreadConverters([projected, geographic](PJ_CONTEXT* shared) {
    return proj_create_crs_to_crs_from_pj(shared, projected, geographic, nullptr, nullptr);
  }));
  return true;
}

bool CoordSys::readProjection(PJ_CONTEXT* ctx) {
  PjPtr conversion(proj_crs_get_coordoperation(ctx, crs.get()));
  if (!conversion) return false;
  const char* methodName = nullptr;
  const char* methodAuthority = nullptr;
  const char* methodCode = nullptr;
  if (!proj_coordoperation_get_method_info(ctx, conversion.get(), &methodName, &methodAuthority, &methodCode))
    return false;
  ProjectionMethod method = findProjectionMethod(methodName, methodAuthority, methodCode);
  projection.reset(new Projection(methodName ? methodName : "", method.code));
  poleModel = method.model;

  const double angularFactor = base->unit->factor;  // radians per unit of the geographic system
  const double linearFactor = unit->factor;         // metres per unit of this system
  int otherSlot = CARTOMATH_PARAM_OTHER_1;
  int count = proj_coordoperation_get_param_count(ctx, conversion.get());
  for (int i = 0; i < count; ++i) {
    const char* name = nullptr;
    const char* authority = nullptr;
    const char* code = nullptr;
    const char* category = nullptr;
    double value = 0;
    double factor = 1;
    if (!proj_coordoperation_get_param(ctx, conversion.get(), i, &name, &authority, &code, &value, nullptr, &factor,
                                       nullptr, nullptr, nullptr, &category))
      continue;
    if (category && std::strcmp(category, "angular") == 0) {
      value = value * factor / angularFactor;
    } else if (category && std::strcmp(category, "linear") == 0) {
      value = value * factor / linearFactor;
    }
    int slot = parameterSlot(name, authority, code);
    if (slot < 0 || parameters[slot]) {
      if (otherSlot >= CARTOMATH_PARAMETER_SLOTS) continue;  // more than the slots can hold
      slot = otherSlot++;
    }
    int epsgCode = authority && std::strcmp(authority, "EPSG") == 0 ? codeOf(code) : 0;
    parameters[slot].reset(new Parameter(name ? name : "", value, epsgCode));
  }

  auto degrees = [&](int slot) {
    return parameters[slot] ? parameters[slot]->value * angularFactor * kDegreesPerRadian : 0.0;
  };
  latitudes.origin = degrees(CARTOMATH_PARAM_LATITUDE_OF_ORIGIN);
  latitudes.parallel1 = degrees(CARTOMATH_PARAM_STANDARD_PARALLEL_1);
  latitudes.parallel2 = degrees(CARTOMATH_PARAM_STANDARD_PARALLEL_2);
  latitudes.hasParallels =
      parameters[CARTOMATH_PARAM_STANDARD_PARALLEL_1] || parameters[CARTOMATH_PARAM_STANDARD_PARALLEL_2];
  if (parameters[CARTOMATH_PARAM_CENTRAL_MERIDIAN])
    centralMeridian = parameters[CARTOMATH_PARAM_CENTRAL_MERIDIAN]->value;
  return true;
}

int CoordSys::identityCount(int n, double* points) const {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  int converted = 0;
  for (int i = 0; i < n; ++i) {
    if (std::isfinite(points[2 * i]) && std::isfinite(points[2 * i + 1])) {
      ++converted;
    } else {
      points[2 * i] = points[2 * i + 1] = nan;
    }
  }
  return converted;
}

int CoordSys::toGeographic(int n, double* points) const {
  if (n <= 0 || !points) return 0;
  if (geographic) return identityCount(n, points);
  return converters_->convert(PJ_FWD, n, points, nullptr);
}

int CoordSys::fromGeographic(int n, double* points) const {
  if (n <= 0 || !points) return 0;
  if (geographic) return identityCount(n, points);
  return converters_->convert(PJ_INV, n, points, nullptr);
}

}  // namespace cartomath
