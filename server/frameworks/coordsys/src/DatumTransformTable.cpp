// The WGS84-like systems and the choice of the onward transformation from the table.
#include "DatumTransformTable.h"

#include "cartomath/cartomath.h"

namespace {

const int kWgs84 = 4326;

const int kWgs84LikeCodes[] = {4133,   4140,   4148,   4151,   4152,   4167,   4170,   4171,   4172,
                               4173,   4176,   4180,   4189,   4190,   4258,   4269,   4283,   4612,
                               4619,   4627,   4659,   4661,   4669,   4674,   4686,   4687,   4694,
                               4737,   4742,   104114, 104115, 104116, 104117, 104118, 104119, 104120,
                               104121, 104122, 104123, 104124, 104129, 104133, 104134, 104137, 104258};

// The first row from `target` whose destination passes `accept` and whose transformation the
// engine can make; null when there is none.
template <class Accept>
cartomath_struct_t* firstMadeRow(int target, const DatumTransformRow* rows, int count, Accept accept) {
  for (int i = 0; i < count; ++i) {
    if (rows[i].source != target || !accept(rows[i].destination)) continue;
    if (cartomath_struct_t* made = cartomath_factory_geogtran(rows[i].transformation)) return made;
  }
  return nullptr;
}

// The first row from `target` to WGS84 or to a WGS84-like system that the engine can make.
cartomath_struct_t* findTransformationToWgs84(int target, const DatumTransformRow* rows, int count) {
  return firstMadeRow(target, rows, count, [](int destination) {
    return destination == kWgs84 || coordsys::isWgs84LikeGeogcs(destination);
  });
}

}  // namespace

bool coordsys::isWgs84LikeGeogcs(int code) {
  for (int like : kWgs84LikeCodes)
    if (like == code) return true;
  return false;
}

OnwardStep coordsys::chooseOnwardTransformation(int target, const DatumTransformRow* rows, int count,
                                                cartomath_struct_t** made) {
  *made = nullptr;
  if (target == kWgs84) return OnwardStep::NotNeeded;
  *made = firstMadeRow(target, rows, count, [](int destination) { return destination == kWgs84; });
  if (*made) return OnwardStep::Found;
  if (coordsys::isWgs84LikeGeogcs(target)) return OnwardStep::NotNeeded;
  *made = findTransformationToWgs84(target, rows, count);
  return *made ? OnwardStep::Found : OnwardStep::Missing;
}
