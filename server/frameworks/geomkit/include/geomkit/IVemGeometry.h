// The geometry interfaces: envelopes, points and point collections, the geometry
// family (multipoints, curves, paths, rings, polylines, polygons) and the path and ring
// collections. Operations are declared in the order of their table slots.
#pragma once
#include "corekit/IVemObject.h"
#include "geomkit/geomkit_export.h"

class IVemPointApplicator;
class IVemPolygon;
class IVemPath;
class IVemRing;

class GEOMKIT_EXPORT IVemEnvelope : public IVemObject {
 public:
  virtual double getHeight() const = 0;
  virtual double getWidth() const = 0;
  virtual void setHeight(const double& height) = 0;
  virtual void setWidth(const double& width) = 0;
  virtual double getX() const = 0;  // min x
  virtual double getY() const = 0;  // min y
  virtual void setX(const double& x) = 0;
  virtual void setY(const double& y) = 0;
  virtual double grow(const double& distance) = 0;
  virtual IVemPolygon* toPolygon() const = 0;
  virtual int intersects(const IVemEnvelope& other) const = 0;

 protected:
  ~IVemEnvelope() override;
};

class GEOMKIT_EXPORT IVemPoint : public IVemObject {
 public:
  virtual double getX() const = 0;
  virtual double getY() const = 0;
  virtual void setX(const double& x) = 0;
  virtual void setY(const double& y) = 0;

 protected:
  ~IVemPoint() override;
};

class GEOMKIT_EXPORT IVemPointCollection : public IVemObject {
 public:
  // A new point holding a copy of the coordinates; null outside 0 to count - 1.
  virtual IVemPoint* get(int index) const = 0;
  // 1 and the coordinates, or 0 (outputs untouched) for an index out of range.
  virtual int getXY(int index, double& x, double& y) const = 0;
  virtual int getCount() const = 0;
  // Hands the whole coordinate array to the applicator and returns its result.
  virtual int apply(IVemPointApplicator* applicator) = 0;

 protected:
  ~IVemPointCollection() override;
};

class GEOMKIT_EXPORT IVemPathCollection : public IVemObject {
 public:
  virtual IVemPath* get(int index) const = 0;
  virtual int getCount() const = 0;

 protected:
  ~IVemPathCollection() override;
};

class GEOMKIT_EXPORT IVemRingCollection : public IVemObject {
 public:
  virtual IVemRing* get(int index) const = 0;
  virtual int getCount() const = 0;

 protected:
  ~IVemRingCollection() override;
};

class GEOMKIT_EXPORT IVemGeometry : public IVemObject {
 public:
  // The codes isA answers; each interface supplies its own.
  enum Type { TypeGeometry = 0, TypeMultiPoint = 1, TypePolyline = 2, TypePolygon = 3 };

  virtual int equals(const IVemGeometry& other, const double& tolerance) const = 0;
  // A new reference to the geometry's cached envelope: the same object on every call.
  virtual IVemEnvelope* getEnvelope() const = 0;
  virtual void invalidateEnvelope() = 0;
  virtual int isEmpty() const = 0;
  virtual Type isA() const;

 protected:
  ~IVemGeometry() override;
};

class GEOMKIT_EXPORT IVemFeatureGeometry : public IVemGeometry {
 public:
  virtual int getPartCount() const = 0;
  virtual IVemGeometry* intersect(IVemPolygon* polygon) = 0;
  virtual IVemGeometry* clip(IVemEnvelope* envelope) = 0;

 protected:
  ~IVemFeatureGeometry() override;
};

class GEOMKIT_EXPORT IVemMultiPoint : public IVemFeatureGeometry {
 public:
  Type isA() const override;
  virtual IVemPoint* getPoint(int index) const = 0;
  virtual IVemPointCollection* getPoints() const = 0;
  // `shape` is the address of the caller's shape handle; returns the library's code.
  virtual long ConvertToVexelShape(void* shape) const = 0;

 protected:
  ~IVemMultiPoint() override;
};

class GEOMKIT_EXPORT IVemPolyline : public IVemFeatureGeometry {
 public:
  Type isA() const override;
  virtual IVemPath* getPath(int index) const = 0;
  virtual IVemPathCollection* getPaths() const = 0;
  virtual void generalize(double tolerance) = 0;
  virtual void densify(double tolerance) = 0;
  virtual long ConvertToVexelShape(void* shape) const = 0;

 protected:
  ~IVemPolyline() override;
};

class GEOMKIT_EXPORT IVemPolygon : public IVemFeatureGeometry {
 public:
  Type isA() const override;
  virtual IVemRingCollection* getExteriorRings() const = 0;
  virtual IVemRingCollection* getInteriorRings(const IVemRing& exterior) const = 0;
  virtual IVemRing* getRing(int index) const = 0;
  virtual IVemRingCollection* getRings() const = 0;
  virtual void getCentroid(double& x, double& y, double& area) = 0;
  virtual void generalize(double tolerance) = 0;
  virtual void densify(double tolerance) = 0;
  virtual long ConvertToVexelShape(void* shape) const = 0;

 protected:
  ~IVemPolygon() override;
};

class GEOMKIT_EXPORT IVemCurve : public IVemGeometry {
 protected:
  ~IVemCurve() override;
};

class GEOMKIT_EXPORT IVemPath : public IVemCurve {
 public:
  virtual IVemPointCollection* getPoints() const = 0;

 protected:
  ~IVemPath() override;
};

class GEOMKIT_EXPORT IVemRing : public IVemPath {
 public:
  // The exterior ring a hole is linked to (new reference), or null.
  virtual IVemRing* getExterior() const = 0;
  virtual int isInterior() const = 0;
  // 0 on success, 1 with fewer than 3 points, 2 for a zero area, 3 without points.
  virtual int getCentroid(double& x, double& y, double& area) = 0;

 protected:
  ~IVemRing() override;
};
