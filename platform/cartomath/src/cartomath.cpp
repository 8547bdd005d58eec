// The engine's C calls: they check their handles, take the engine lock where PROJ objects are
// touched, and keep every C++ exception inside the library.
#include "cartomath/cartomath.h"

#include "CoordSys.h"
#include "Engine.h"
#include "GeogTran.h"

#include <cstring>
#include <new>

using cartomath::as;
using cartomath::CodeRef;
using cartomath::CoordSys;
using cartomath::EngineLock;
using cartomath::GeogTran;
using cartomath::PjPtr;

namespace {

// Runs `body`, turning any exception (out of memory, a PROJ failure) into `fallback`.
template <class Body, class Result>
Result guarded(Body body, Result fallback) {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

// Runs `body` for a call that has no result to report a failure with: should the engine lock or
// the engine's first set-up throw, the process stops here (noexcept) instead of unwinding into a
// C caller.
template <class Body>
void withoutFailureResult(Body body) noexcept {
  body();
}

// A whole text or nothing: a cut WKT would no longer read.
int writeText(const std::string* text, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!text || text->empty() || text->size() >= CARTOMATH_TEXT_SIZE) return 0;
  std::memcpy(buffer, text->c_str(), text->size() + 1);
  return 1;
}

// A name cut to the buffer, never inside a UTF-8 character.
int writeName(const std::string* name, char* buffer) {
  if (!buffer) return 0;
  buffer[0] = '\0';
  if (!name) return 0;
  size_t length = name->size();
  if (length > CARTOMATH_NAME_SIZE - 1) {
    length = CARTOMATH_NAME_SIZE - 1;
    while (length > 0 && (static_cast<unsigned char>((*name)[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, name->data(), length);
  buffer[length] = '\0';
  return 1;
}

cartomath_struct_t* part(const cartomath_struct_t* object) { return const_cast<cartomath_struct_t*>(object); }

const CoordSys* projected(const cartomath_struct_t* object) {
  const CoordSys* cs = as<CoordSys>(object);
  return cs && !cs->geographic ? cs : nullptr;
}

cartomath_struct_t* coordSysByCode(int code, bool wantGeographic) {
  if (code <= 0) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        CodeRef found;
        PjPtr crs = cartomath::fromDatabase(lock.context(), code, PJ_CATEGORY_CRS, &found);
        if (!crs) return nullptr;
        PJ_TYPE type = proj_get_type(crs.get());
        bool geographic = type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
        if (wantGeographic ? !geographic : type != PJ_TYPE_PROJECTED_CRS) return nullptr;
        return CoordSys::build(lock.context(), crs.get(), found, false).release();
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

bool isBlank(const char* text) {
  if (!text) return true;
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  return true;
}

}  // namespace

extern "C" {

cartomath_struct_t* cartomath_factory_geogcs(int code) { return coordSysByCode(code, true); }

cartomath_struct_t* cartomath_factory_projcs(int code) { return coordSysByCode(code, false); }

cartomath_struct_t* cartomath_factory_geogtran(int code) {
  if (code <= 0) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        CodeRef found;
        PjPtr op = cartomath::fromDatabase(lock.context(), code, PJ_CATEGORY_COORDINATE_OPERATION, &found);
        return op ? GeogTran::build(lock.context(), op.get(), found).release() : nullptr;
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

int cartomath_factory_code(const cartomath_struct_t* object) { return object ? object->code : 0; }

cartomath_struct_t* cartomath_coordsys_from_string(const char* text) {
  if (isBlank(text)) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        PjPtr crs(proj_create(lock.context(), text));
        if (!crs || !proj_is_crs(crs.get())) return nullptr;
        return CoordSys::build(lock.context(), crs.get(), CodeRef{}, true).release();
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

cartomath_struct_t* cartomath_geogtran_from_string(const char* text) {
  if (isBlank(text)) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        PjPtr op(proj_create(lock.context(), text));
        return op ? GeogTran::build(lock.context(), op.get(), CodeRef{}).release() : nullptr;
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

int cartomath_coordsys_to_string(const cartomath_struct_t* coordsys, char text[CARTOMATH_TEXT_SIZE]) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return writeText(cs ? &cs->text : nullptr, text);
}

int cartomath_geogtran_to_string(const cartomath_struct_t* geogtran, char text[CARTOMATH_TEXT_SIZE]) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return writeText(tran ? &tran->text : nullptr, text);
}

int cartomath_geogcs_name(const cartomath_struct_t* geogcs, char name[CARTOMATH_NAME_SIZE]) {
  const CoordSys* cs = as<CoordSys>(geogcs);
  return writeName(cs ? &cs->geographicSystem().name : nullptr, name);
}

int cartomath_projcs_name(const cartomath_struct_t* projcs, char name[CARTOMATH_NAME_SIZE]) {
  const CoordSys* cs = projected(projcs);
  return writeName(cs ? &cs->name : nullptr, name);
}

int cartomath_geogtran_name(const cartomath_struct_t* geogtran, char name[CARTOMATH_NAME_SIZE]) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return writeName(tran ? &tran->name : nullptr, name);
}

int cartomath_unit_name(const cartomath_struct_t* unit, char name[CARTOMATH_NAME_SIZE]) {
  const cartomath::Unit* u = as<cartomath::Unit>(unit);
  return writeName(u ? &u->name : nullptr, name);
}

int cartomath_coordsys_p(const cartomath_struct_t* object) { return as<CoordSys>(object) != nullptr; }

int cartomath_geogcs_p(const cartomath_struct_t* object) {
  const CoordSys* cs = as<CoordSys>(object);
  return cs && cs->geographic;
}

int cartomath_projcs_p(const cartomath_struct_t* object) { return projected(object) != nullptr; }

int cartomath_coordsys_eq(const cartomath_struct_t* a, const cartomath_struct_t* b) {
  const CoordSys* first = as<CoordSys>(a);
  const CoordSys* second = as<CoordSys>(b);
  if (!first || !second) return 0;
  if (first == second) return 1;
  if (!first->text.empty() && first->text == second->text) return 1;
  return guarded(
      [&]() {
        EngineLock lock;
        return proj_is_equivalent_to_with_ctx(lock.context(), first->crs.get(), second->crs.get(), PJ_COMP_EQUIVALENT);
      },
      0);
}

int cartomath_geogtran_eq(const cartomath_struct_t* a, const cartomath_struct_t* b) {
  const GeogTran* first = as<GeogTran>(a);
  const GeogTran* second = as<GeogTran>(b);
  if (!first || !second) return 0;
  if (first == second) return 1;
  if (!first->text.empty() && first->text == second->text) return 1;
  return guarded(
      [&]() {
        EngineLock lock;
        return GeogTran::sameOperation(lock.context(), first->op.get(), second->op.get()) ? 1 : 0;
      },
      0);
}

cartomath_struct_t* cartomath_coordsys_clone(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  if (!cs) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        return CoordSys::build(lock.context(), cs->crs.get(), CodeRef{cs->authority, cs->code}, false).release();
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

cartomath_struct_t* cartomath_geogtran_clone(const cartomath_struct_t* geogtran) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  if (!tran) return nullptr;
  return guarded(
      [&]() -> cartomath_struct_t* {
        EngineLock lock;
        return GeogTran::build(lock.context(), tran->op.get(), CodeRef{tran->authority, tran->code}).release();
      },
      static_cast<cartomath_struct_t*>(nullptr));
}

void cartomath_coordsys_del(cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  if (!cs || cs->isPart) return;
  withoutFailureResult([&] {
    EngineLock lock;  // PROJ objects of the shared context are released under the lock
    delete cs;
  });
}

void cartomath_geogtran_del(cartomath_struct_t* geogtran) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  if (!tran || tran->isPart) return;
  withoutFailureResult([&] {
    EngineLock lock;
    delete tran;
  });
}

void cartomath_pcsinfo_del(cartomath_pcsinfo_t* info) { delete info; }

cartomath_struct_t* cartomath_projcs_geogcs(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? part(&cs->geographicSystem()) : nullptr;
}

cartomath_struct_t* cartomath_geogtran_geogcs1(const cartomath_struct_t* geogtran) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return tran ? part(tran->source.get()) : nullptr;
}

cartomath_struct_t* cartomath_geogtran_geogcs2(const cartomath_struct_t* geogtran) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return tran ? part(tran->target.get()) : nullptr;
}

cartomath_struct_t* cartomath_projcs_projection(const cartomath_struct_t* projcs) {
  const CoordSys* cs = projected(projcs);
  return cs ? part(cs->projection.get()) : nullptr;
}

cartomath_struct_t* cartomath_geogcs_primem(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? part(cs->geographicSystem().primem.get()) : nullptr;
}

cartomath_struct_t* cartomath_geogcs_unit(const cartomath_struct_t* coordsys) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? part(cs->geographicSystem().unit.get()) : nullptr;
}

cartomath_struct_t* cartomath_projcs_unit(const cartomath_struct_t* projcs) {
  const CoordSys* cs = projected(projcs);
  return cs ? part(cs->unit.get()) : nullptr;
}

double cartomath_primem_longitude(const cartomath_struct_t* primem) {
  const cartomath::PrimeMeridian* pm = as<cartomath::PrimeMeridian>(primem);
  return pm ? pm->longitude : 0.0;
}

double cartomath_unit_factor(const cartomath_struct_t* unit) {
  const cartomath::Unit* u = as<cartomath::Unit>(unit);
  return u ? u->factor : 0.0;
}

double cartomath_parameter_value(const cartomath_struct_t* parameter) {
  const cartomath::Parameter* p = as<cartomath::Parameter>(parameter);
  return p ? p->value : 0.0;
}

int cartomath_projcs_parameters(const cartomath_struct_t* projcs,
                                cartomath_struct_t* parameters[CARTOMATH_PARAMETER_SLOTS]) {
  if (!parameters) return 0;
  const CoordSys* cs = projected(projcs);
  int count = 0;
  for (int slot = 0; slot < CARTOMATH_PARAMETER_SLOTS; ++slot) {
    parameters[slot] = cs ? part(cs->parameters[slot].get()) : nullptr;
    if (parameters[slot]) ++count;
  }
  return count;
}

cartomath_pcsinfo_t* cartomath_pcsinfo_generate(const cartomath_struct_t* projcs) {
  const CoordSys* cs = projected(projcs);
  if (!cs) return nullptr;
  cartomath_pcsinfo_t* info = new (std::nothrow) cartomath_pcsinfo_t{};
  if (!info) return nullptr;
  info->central_meridian = cs->centralMeridian;
  info->flags = cartomath::poleFlags(cs->poleModel, cs->latitudes);
  return info;
}

int cartomath_proj_to_geog(const cartomath_struct_t* coordsys, int n, double* points) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? guarded([&] { return cs->toGeographic(n, points); }, 0) : 0;
}

int cartomath_geog_to_proj(const cartomath_struct_t* coordsys, int n, double* points) {
  const CoordSys* cs = as<CoordSys>(coordsys);
  return cs ? guarded([&] { return cs->fromGeographic(n, points); }, 0) : 0;
}

int cartomath_geog1_to_geog2(const cartomath_struct_t* geogtran, int n, double* points, double* heights) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return tran ? guarded([&] { return tran->transform(true, n, points, heights); }, 0) : 0;
}

int cartomath_geog2_to_geog1(const cartomath_struct_t* geogtran, int n, double* points, double* heights) {
  const GeogTran* tran = as<GeogTran>(geogtran);
  return tran ? guarded([&] { return tran->transform(false, n, points, heights); }, 0) : 0;
}

void cartomath_datahome_setfunc(cartomath_home_func_t func) {
  withoutFailureResult([&] {
    std::lock_guard<std::mutex> guard(cartomath::Engine::instance().lock());
    cartomath::Engine::instance().setDataHome(func);
  });
}

void cartomath_objedithome_setfunc(cartomath_home_func_t func) {
  withoutFailureResult([&] {
    std::lock_guard<std::mutex> guard(cartomath::Engine::instance().lock());
    cartomath::Engine::instance().setObjEditHome(func);
  });
}

}  // extern "C"
