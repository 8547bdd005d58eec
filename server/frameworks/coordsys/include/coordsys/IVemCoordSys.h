// IVemCoordSys: the coordinate-system object every component holds: set from an engine code or
// text, optionally with a datum transformation to WGS84, and converting points in place.
#pragma once
#include "coordsys/coordsys_export.h"
#include "corekit/CVemString.h"
#include "corekit/IVemObject.h"
#include "geomkit/CVemPt.h"

class COORDSYS_EXPORT IVemCoordSys : public IVemObject {
 public:
  // Setters: 1 on success, 0 on failure with the object's error number set.
  virtual int setCartomath_CoordSys(const CVemString& text) = 0;
  virtual int setCartomath_CoordSys(int code) = 0;
  virtual int setCartomath_DatumTransToWGS84(const CVemString& text) = 0;
  virtual int setCartomath_DatumTransToWGS84(int code) = 0;

  virtual int getCartomath_CoordSysID() const = 0;
  virtual void getCartomath_CoordSysID(int& code) const = 0;
  virtual const CVemString& getCartomath_CoordSysStr() const = 0;
  virtual void getCartomath_CoordSysStr(CVemString& out) const = 0;
  virtual const CVemString& getCartomath_CoordSysName() const = 0;
  virtual void getCartomath_CoordSysName(CVemString& out) const = 0;
  virtual void getCartomath_GeogTranID(int& code) const = 0;
  virtual void getCartomath_GeogTranStr(CVemString& out) const = 0;
  virtual void getCartomath_GeogTranName(CVemString& out) const = 0;

  // Conversions work in place and return the count when every point went through, another
  // count otherwise (points that could not be converted are NaN).
  virtual int convertFromGeographic(CVemPt* points, int count) const = 0;
  virtual int convertFromGeographic(CVemPt& point) const = 0;
  virtual int convertToGeographic(CVemPt* points, int count) const = 0;
  virtual int convertToGeographic(CVemPt& point) const = 0;
  virtual int datumShiftToWGS84(CVemPt* points, int count) const = 0;
  virtual int datumShiftToWGS84(CVemPt& point) const = 0;
  virtual int datumShiftFromWGS84(CVemPt* points, int count) const = 0;
  virtual int datumShiftFromWGS84(CVemPt& point) const = 0;
  virtual int convert(CVemPt* points, int count, const IVemCoordSys& to) const = 0;
  virtual int convert(CVemPt& point, const IVemCoordSys& to) const = 0;

  virtual int isEqual(const IVemCoordSys* other) const = 0;
  virtual int isCoordSysEqual(const IVemCoordSys* other) const = 0;
  virtual int isGCS() const = 0;
  // unitCode 1 (degrees per unit in factor) or 11 (metres per unit); 0 for the null system.
  virtual int getUnits(CVemString& name, double& factor, int& unitCode) const = 0;
  // The nearest unit of corekit's table: 1, 4, 6, 11, 12, or 0.
  virtual int getClosestKnownUnits() const = 0;

 protected:
  ~IVemCoordSys() override;
};
