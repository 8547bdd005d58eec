// ScaleHandler: scale ranges read from map-configuration texts and the unit conversions.
#include "corekit/ScaleHandler.h"

#include <cfloat>
#include <cmath>

#include "VemUnitTable.h"
#include "corekit/VemUnits.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kEarthRadius = 6378137.0;  // meters
const double kTolerance = 1e-15;

// The number in `text` from `start` to `end`, read through the text's formatter.
double numberIn(const CVemUString& text, int32_t start, int32_t end) {
  CVemUString piece(icu::UnicodeString(text, start, end - start));
  piece.setFormatter(text.getFormatter());
  return piece.toDouble();
}

}  // namespace

ScaleHandler::ScaleHandler() : m_maxRelative(DBL_MAX), m_maxExtent(DBL_MAX), m_maxPerPixel(DBL_MAX) {}

ScaleHandler::ScaleHandler(const ScaleHandler& other) : IVemObject(other) { *this = other; }

ScaleHandler& ScaleHandler::operator=(const ScaleHandler& other) {
  m_resolution = other.m_resolution;
  m_minRelative = other.m_minRelative;
  m_maxRelative = other.m_maxRelative;
  m_minExtent = other.m_minExtent;
  m_maxExtent = other.m_maxExtent;
  m_minPerPixel = other.m_minPerPixel;
  m_maxPerPixel = other.m_maxPerPixel;
  m_perPixelForm = other.m_perPixelForm;
  m_mapUnits = other.m_mapUnits;
  m_pixels = other.m_pixels;
  return *this;
}

void* ScaleHandler::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

void ScaleHandler::setScales(const CVemUString& minText, const CVemUString& maxText, int pixels, int mapUnits,
                             double dpi) {
  m_mapUnits = mapUnits == 0 ? VEM_UNIT_DECIMAL_DEGREES : mapUnits;
  m_resolution = dpi;
  m_pixels = pixels;
  const double inchesPerPixel = 1.0 / dpi;

  struct Limit {
    const CVemUString& text;
    double& relative;
    double& extent;
    double& perPixel;
  };
  const Limit limits[2] = {{minText, m_minRelative, m_minExtent, m_minPerPixel},
                           {maxText, m_maxRelative, m_maxExtent, m_maxPerPixel}};
  for (const Limit& limit : limits) {
    const CVemUString& text = limit.text;
    if (text.isEmpty()) continue;
    int32_t colon = text.indexOf(u':');
    if (colon >= 0) {
      double a = numberIn(text, 0, colon);
      double n = numberIn(text, colon + 1, text.length());
      limit.relative = n / a;
      limit.perPixel = convert(limit.relative * inchesPerPixel, VEM_UNIT_INCHES, m_mapUnits);
      m_perPixelForm = 1;
    } else if (text.charAt(0) == u'*') {
      limit.extent = numberIn(text, 1, text.length());
      m_perPixelForm = 0;
    } else {
      double number = numberIn(text, 0, text.length());
      limit.perPixel = number;
      limit.relative = convert(number, m_mapUnits, VEM_UNIT_INCHES) / inchesPerPixel;
      m_perPixelForm = 1;
    }
  }
}

void ScaleHandler::perPixelAt(double dpi, double& lower, double& upper) const {
  if (dpi == m_resolution) {
    lower = m_minPerPixel;
    upper = m_maxPerPixel;
    return;
  }
  lower = convert(m_minRelative * (1.0 / dpi), VEM_UNIT_INCHES, m_mapUnits);
  upper = convert(m_maxRelative * (1.0 / dpi), VEM_UNIT_INCHES, m_mapUnits);
}

void ScaleHandler::getAsEPP(double& min, double& max, int units, double dpi) const {
  const int to = targetUnits(units);
  if (m_perPixelForm) {
    double lower, upper;
    perPixelAt(dpi, lower, upper);
    min = m_minPerPixel > 0 ? convert(lower, m_mapUnits, to) : 0;
    max = m_maxPerPixel < DBL_MAX ? convert(upper, m_mapUnits, to) : DBL_MAX;
    return;
  }
  min = m_minExtent > 0 ? convert(m_minExtent, m_mapUnits, to) / m_pixels : 0;
  max = m_maxExtent < DBL_MAX ? convert(m_maxExtent, m_mapUnits, to) / m_pixels : DBL_MAX;
}

void ScaleHandler::getAsEPP(double& min, double& max) const { getAsEPP(min, max, 0, m_resolution); }
void ScaleHandler::getAsEPP(double& min, double& max, int units) const { getAsEPP(min, max, units, m_resolution); }
void ScaleHandler::getAsEPP(double& min, double& max, double dpi) const { getAsEPP(min, max, 0, dpi); }

void ScaleHandler::getAsRelative(double& min, double& max, int, double dpi) const {
  getAsEPP(min, max, 0, dpi);
  min = min > 0 ? convert(dpi * min, m_mapUnits, VEM_UNIT_INCHES) : 0;
  max = max < DBL_MAX ? convert(dpi * max, m_mapUnits, VEM_UNIT_INCHES) : DBL_MAX;
}

void ScaleHandler::getAsRelative(double& min, double& max) const { getAsRelative(min, max, 0, m_resolution); }
void ScaleHandler::getAsRelative(double& min, double& max, int units) const {
  getAsRelative(min, max, units, m_resolution);
}
void ScaleHandler::getAsRelative(double& min, double& max, double dpi) const { getAsRelative(min, max, 0, dpi); }

int ScaleHandler::isInScale(double value, int pixels, int units, double dpi) const {
  const double v = convert(value, targetUnits(units), m_mapUnits);
  bool lowerHolds, upperHolds;
  if (m_perPixelForm) {
    double lower, upper;
    perPixelAt(dpi, lower, upper);
    lowerHolds = m_minPerPixel < 0 || lower - v <= kTolerance;
    upperHolds = m_maxPerPixel == DBL_MAX || v - upper <= kTolerance;
  } else {
    const double w = v * pixels;
    lowerHolds = m_minExtent < 0 || m_minExtent - w <= kTolerance;
    upperHolds = m_maxExtent == DBL_MAX || w - m_maxExtent <= kTolerance;
  }
  return lowerHolds && upperHolds ? 1 : 0;
}

int ScaleHandler::isInScale(double value, int pixels) const { return isInScale(value, pixels, 0, m_resolution); }
int ScaleHandler::isInScale(double value, int pixels, int units) const {
  return isInScale(value, pixels, units, m_resolution);
}
int ScaleHandler::isInScale(double value, int pixels, double dpi) const { return isInScale(value, pixels, 0, dpi); }

double ScaleHandler::convert(double x, int from, int to) {
  if (from == to || !corekit::vemUnitIsKnown(from) || !corekit::vemUnitIsKnown(to)) return x;
  return corekit::vemUnitFromMeters(corekit::vemUnitToMeters(x, from), to);
}

double ScaleHandler::convertFromDDegree(double value, double latitude, int unit) {
  if (unit == VEM_UNIT_DECIMAL_DEGREES) return value;
  double radius =
      (unit == VEM_UNIT_NONE || unit == VEM_UNIT_METERS) ? kEarthRadius : convert(kEarthRadius, VEM_UNIT_METERS, unit);
  return std::fabs(radius * std::cos(latitude * kPi / 180.0) * (value * kPi / 180.0));
}

double ScaleHandler::convertToDDegree(double value, double latitude, int unit) {
  if (unit == VEM_UNIT_DECIMAL_DEGREES) return value;
  double meters = (unit == VEM_UNIT_NONE || unit == VEM_UNIT_METERS) ? value : convert(value, unit, VEM_UNIT_METERS);
  return meters / (std::cos(latitude * kPi / 180.0) * kEarthRadius * kPi / 180.0);
}
