// The scale range of a layer or renderer: lower and upper limits given as relative
// scales (1:N), map units per pixel or map extents (*N), and the test whether a map
// lies inside them; also the public conversions between units of length.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT ScaleHandler : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // No limits: every map is in scale.
  ScaleHandler();
  // Copies every limit; the copy starts with one reference of its own.
  ScaleHandler(const ScaleHandler& other);
  ScaleHandler& operator=(const ScaleHandler& other);
  ~ScaleHandler() override = default;

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // Reads the limits. A text "a:N" is the relative scale N/a, "*N" the map extent N
  // across `pixels`, a plain number map units per pixel; an empty text leaves that
  // limit as it was. `mapUnits` 0 is taken as decimal degrees; `dpi` is kept as the
  // handler's resolution.
  void setScales(const CVemUString& minText, const CVemUString& maxText, int pixels, int mapUnits, double dpi);

  // The limits as units per pixel in `units` (0: the map units) at `dpi`; 0 and the
  // largest double stand for no lower and no upper limit.
  void getAsEPP(double& min, double& max, int units, double dpi) const;
  void getAsEPP(double& min, double& max) const;
  void getAsEPP(double& min, double& max, int units) const;
  void getAsEPP(double& min, double& max, double dpi) const;

  // The limits as relative scales N (of 1:N) at `dpi`; `units` is not used.
  void getAsRelative(double& min, double& max, int units, double dpi) const;
  void getAsRelative(double& min, double& max) const;
  void getAsRelative(double& min, double& max, int units) const;
  void getAsRelative(double& min, double& max, double dpi) const;

  // 1 when a map drawn at `value` units per pixel (in `units`, 0: the map units),
  // `pixels` wide, at `dpi`, lies inside the range (limits hold within 1e-15).
  int isInScale(double value, int pixels, int units, double dpi) const;
  int isInScale(double value, int pixels) const;
  int isInScale(double value, int pixels, int units) const;
  int isInScale(double value, int pixels, double dpi) const;

  // `x` from unit `from` to unit `to`; unchanged when they are equal or either is 0
  // (or names no unit).
  static double convert(double x, int from, int to);
  // `value` degrees of longitude along the parallel at `latitude`, in unit `unit`.
  static double convertFromDDegree(double value, double latitude, int unit);
  // A length in unit `unit` along the parallel at `latitude`, in degrees of longitude.
  static double convertToDDegree(double value, double latitude, int unit);

 private:
  // The per-pixel limits in map units at `dpi` (the per-pixel form only).
  COREKIT_NO_EXPORT void perPixelAt(double dpi, double& lower, double& upper) const;
  int targetUnits(int units) const { return units == 0 ? m_mapUnits : units; }

  double m_resolution = 96.0;
  double m_minRelative = -1.0;
  double m_maxRelative;
  double m_minExtent = -1.0;
  double m_maxExtent;
  double m_minPerPixel = -1.0;
  double m_maxPerPixel;
  int m_perPixelForm = 0;
  int m_mapUnits = 1;
  int m_pixels = 0;
};
