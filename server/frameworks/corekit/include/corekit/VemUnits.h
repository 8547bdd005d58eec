// Units of length: the numeric unit codes of map units and distances, and their
// request-language keywords, lower-case names and abbreviations.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// The unit codes shared by requests, data objects and data sources. 0 means no
// unit (taken as meters where a linear unit is needed); 14 is not used.
enum VemUnit : int {
  VEM_UNIT_NONE = 0,
  VEM_UNIT_DECIMAL_DEGREES = 1,
  VEM_UNIT_INCHES = 2,
  VEM_UNIT_POINTS = 3,
  VEM_UNIT_FEET = 4,
  VEM_UNIT_YARDS = 5,
  VEM_UNIT_MILES = 6,
  VEM_UNIT_NAUTICAL_MILES = 7,
  VEM_UNIT_MILLIMETERS = 8,
  VEM_UNIT_CENTIMETERS = 9,
  VEM_UNIT_DECIMETERS = 10,
  VEM_UNIT_METERS = 11,
  VEM_UNIT_KILOMETERS = 12,
  VEM_UNIT_US_SURVEY_INCHES = 13,
  VEM_UNIT_US_SURVEY_FEET = 15,
  VEM_UNIT_US_SURVEY_YARDS = 16,
  VEM_UNIT_US_SURVEY_MILES = 17,
  VEM_UNIT_US_NAUTICAL_MILES = 18,
  VEM_UNIT_UK_NAUTICAL_MILES = 19,
};

// The code of a unit keyword ("METERS", "decimal_degrees", "Degrees"...), compared
// whole and ignoring case; 0 for a keyword that names no unit.
COREKIT_EXPORT int vemora_getUnitFromName(const CVemUString& name);
// The lower-case name ("meters") of `code`; `out` is left as it was for 0, 14 and
// codes outside 1 to 19.
COREKIT_EXPORT void vemora_getNameFromUnit(int code, CVemUString& out);
// The abbreviation ("m", "us ft") of `code`; `out` is left alone like the name.
COREKIT_EXPORT void vemora_getAbbrFromUnit(int code, CVemUString& out);

// Conversions between units are ScaleHandler::convert, convertFromDDegree and
// convertToDDegree (corekit/ScaleHandler.h).
