// The unit table: keywords, names, abbreviations and the factors to and from meters.
#include "corekit/VemUnits.h"

#include <cmath>

#include "VemUnitTable.h"

namespace {

struct UnitEntry {
  int code;
  const char* keyword;
  const char* alias;  // a second keyword, or null
  const char* name;
  const char* abbreviation;
  double metersPerUnit;  // 0 for decimal degrees, which convert by arc length
  double fromMeters;     // the factor from meters; 0 means divide by metersPerUnit
};

// A point is a seventy-second of a US survey inch.
const UnitEntry kUnits[] = {
    {1, "DECIMAL_DEGREES", "DEGREES", "decimal_degrees", "dd", 0, 8.993220293e-6},
    {2, "INCHES", nullptr, "inches", "in", 0.0254, 39.37007874015748},
    {3, "POINTS", nullptr, "points", "pt", 0.00035277848333474445, 0},
    {4, "FEET", nullptr, "feet", "ft", 0.3048, 3.280839895013123},
    {5, "YARDS", nullptr, "yards", "yd", 0.9144, 1.0936132983377078},
    {6, "MILES", nullptr, "miles", "mi", 1609.344, 0},
    {7, "NAUTICAL_MILES", nullptr, "nautical_miles", "nm", 1852, 0.0005399568034557236},
    {8, "MILLIMETERS", nullptr, "millimeters", "mm", 0.001, 1000},
    {9, "CENTIMETERS", nullptr, "centimeters", "cm", 0.01, 100},
    {10, "DECIMETERS", nullptr, "decimeters", "dm", 0.1, 10},
    {11, "METERS", nullptr, "meters", "m", 1, 1},
    {12, "KILOMETERS", nullptr, "kilometers", "km", 1000, 0.001},
    {13, "US_SURVEY_INCHES", nullptr, "us_survey_inches", "us in", 0.025400050800101603, 39.37},
    {15, "US_SURVEY_FEET", nullptr, "us_survey_feet", "us ft", 0.30480060960121924, 0},
    {16, "US_SURVEY_YARDS", nullptr, "us_survey_yards", "us yd", 0.9144018288036577, 0},
    {17, "US_SURVEY_MILES", nullptr, "us_survey_miles", "us mi", 1609.3472186944375, 0},
    {18, "US_NAUTICAL_MILES", nullptr, "us_nautical_miles", "us nm", 1853.248, 0.0005395931899022688},
    {19, "UK_NAUTICAL_MILES", nullptr, "uk_nautical_miles", "uk nm", 1853.1840000000002, 0},
};

const UnitEntry* findUnit(int code) {
  for (const UnitEntry& entry : kUnits)
    if (entry.code == code) return &entry;
  return nullptr;
}

// Decimal degrees to meters: every whole 180 degrees counts as half the circumference
// of a sphere 12741994 meters across (20015077 m), the rest as the arc it spans.
double degreesToMeters(double x) {
  const double pi = 3.14159265358979323846;
  double halfTurns = std::trunc(x / 180.0);
  double h = (x - 180.0 * halfTurns) * pi / 180.0 * 0.5;
  double s = std::sin(h), c = std::cos(h);
  return std::atan(std::sqrt((s * s) / (c * c))) * 12741994.0 + halfTurns * 20015077.0;
}

}  // namespace

int vemora_getUnitFromName(const CVemUString& name) {
  for (const UnitEntry& entry : kUnits) {
    if (name.isEqualTo(CVemUString(entry.keyword))) return entry.code;
    if (entry.alias && name.isEqualTo(CVemUString(entry.alias))) return entry.code;
  }
  return VEM_UNIT_NONE;
}

void vemora_getNameFromUnit(int code, CVemUString& out) {
  if (const UnitEntry* entry = findUnit(code)) out = CVemUString(entry->name);
}

void vemora_getAbbrFromUnit(int code, CVemUString& out) {
  if (const UnitEntry* entry = findUnit(code)) out = CVemUString(entry->abbreviation);
}

bool corekit::vemUnitIsKnown(int code) { return findUnit(code) != nullptr; }

double corekit::vemUnitToMeters(double x, int code) {
  const UnitEntry* entry = findUnit(code);
  if (!entry) return x;
  if (code == VEM_UNIT_DECIMAL_DEGREES) return degreesToMeters(x);
  return x * entry->metersPerUnit;
}

double corekit::vemUnitFromMeters(double meters, int code) {
  const UnitEntry* entry = findUnit(code);
  if (!entry) return meters;
  if (entry->fromMeters != 0) return meters * entry->fromMeters;
  return meters / entry->metersPerUnit;
}
