// CVemCoordSys: the coordinate-system object over the projection engine, numbered in creation
// order and kept in the process-wide list of live systems.
#pragma once
#include <cstdint>
#include "coordsys/coordsys_export.h"

#include "coordsys/IVemCoordSys.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"

typedef struct cartomath_struct_t cartomath_struct_t;
typedef struct cartomath_pcsinfo_t cartomath_pcsinfo_t;
class CVemCARTOMATH_CoordSys;
class CVemShape;
class IVemGeometry;
class IVemPolygon;

// A system is shared between threads: several threads hold references to it, convert points with
// it at once (the conversions are const) and find it in the list of live systems. Its count is
// atomic; the library lock (coordSysLock) guards the list, the list search that adds a reference
// to a system it finds, the last release (which unlinks the system under the lock, so that no
// search can revive it, and deletes it after unlocking) and the setting of a system, whose fields
// and horizons a search from another thread may read. A system is set before it is shared.
// Conversion never takes the library lock.
class COORDSYS_EXPORT CVemCoordSys : public IVemCoordSys {
 public:
  VEM_CLASS_ALLOCATOR
  // The null system, with one reference, appended to the list of live systems.
  CVemCoordSys();
  // A copy of `other` (its engine system and transformation cloned), or the null system for null.
  explicit CVemCoordSys(const CVemCoordSys* other);
  CVemCoordSys(const CVemCoordSys&) = delete;
  CVemCoordSys& operator=(const CVemCoordSys&) = delete;

  // addRef needs no lock (the caller holds a reference already); release counts down under the
  // library lock, and the last one unlists the object and deletes it.
  void addRef() override;
  void release() override;
  // 49 and 24 answer this object with a new reference.
  void* queryInterface(long id) override;
  // Null: copies are made with the copying constructor.
  IVemObject* clone() const override;

  // Error numbers (coordSysErrno): 1 negative code, 2 no engine system for the code, 3 empty
  // text, 4 text the engine cannot read, 5 not a geographic or projected system.
  int setCartomath_CoordSys(const CVemString& text) override;
  int setCartomath_CoordSys(int code) override;
  // Error numbers (geogTranErrno): 1 negative code, 2 no engine transformation for the code,
  // 4 text the engine cannot read, 5 no onward transformation from its target to WGS84.
  // Code 0 or an empty text clears the transformation.
  int setCartomath_DatumTransToWGS84(const CVemString& text) override;
  int setCartomath_DatumTransToWGS84(int code) override;

  int getCartomath_CoordSysID() const override { return m_coordSysID; }
  void getCartomath_CoordSysID(int& code) const override { code = m_coordSysID; }
  const CVemString& getCartomath_CoordSysStr() const override { return m_coordSysStr; }
  void getCartomath_CoordSysStr(CVemString& out) const override { out = m_coordSysStr; }
  const CVemString& getCartomath_CoordSysName() const override { return m_coordSysName; }
  void getCartomath_CoordSysName(CVemString& out) const override { out = m_coordSysName; }
  void getCartomath_GeogTranID(int& code) const override { code = m_geogTranID; }
  void getCartomath_GeogTranStr(CVemString& out) const override { out = m_geogTranStr; }
  void getCartomath_GeogTranName(CVemString& out) const override { out = m_geogTranName; }

  int convertFromGeographic(CVemPt* points, int count) const override;
  int convertFromGeographic(CVemPt& point) const override { return convertFromGeographic(&point, 1); }
  // Unprojects and puts points at the seam opposite the central meridian back on their side.
  int convertToGeographic(CVemPt* points, int count) const override;
  int convertToGeographic(CVemPt& point) const override { return convertToGeographic(&point, 1); }
  int datumShiftToWGS84(CVemPt* points, int count) const override;
  int datumShiftToWGS84(CVemPt& point) const override { return datumShiftToWGS84(&point, 1); }
  int datumShiftFromWGS84(CVemPt* points, int count) const override;
  int datumShiftFromWGS84(CVemPt& point) const override { return datumShiftFromWGS84(&point, 1); }
  int convert(CVemPt* points, int count, const IVemCoordSys& to) const override;
  int convert(CVemPt& point, const IVemCoordSys& to) const override { return convert(&point, 1, to); }

  int isEqual(const IVemCoordSys* other) const override;
  int isCoordSysEqual(const IVemCoordSys* other) const override;
  int isGCS() const override { return m_gcs ? 1 : 0; }
  int getUnits(CVemString& name, double& factor, int& unitCode) const override;
  int getClosestKnownUnits() const override;

 protected:
  ~CVemCoordSys() override;
  // Frees the wrapper, the transformations and the facts and resets every field.
  virtual void init();

 public:
  // Takes an engine coordinate system: when the engine accepts it as one, the object owns it
  // from then on (also when the set fails with error 5); otherwise error 5 and the caller keeps it.
  virtual int setCartomath_CoordSys(cartomath_struct_t* system);

 private:
  virtual int setCartomath_CoordSys(cartomath_struct_t* system, const char* text, int code);
  virtual int setCartomath_DatumTransToWGS84(cartomath_struct_t* transformation, const char* text, int code);

 public:
  // The wrapper's conversions alone (no seam repair).
  virtual int Cartomath_convertFromGeographic(CVemPt* points, int count) const;
  virtual int Cartomath_convertFromGeographic(CVemPt& point) const;
  virtual int Cartomath_convertToGeographic(CVemPt* points, int count) const;
  virtual int Cartomath_convertToGeographic(CVemPt& point) const;
  virtual bool isWgs84() const { return m_wgs84; }
  virtual bool isNull() const;
  // The geographic and projected horizons with one more reference, or null.
  virtual IVemPolygon* getGCSHorizon() const;
  virtual IVemPolygon* getPCSHorizon() const;
  virtual cartomath_struct_t* getGeogTran() const { return m_geogTran; }
  virtual cartomath_struct_t* getCoordSys() const;
  virtual cartomath_pcsinfo_t* getPCSInfo() const { return m_pcsInfo; }
  virtual int getFactoryCode() const { return m_coordSysID; }
  // The engine's method code, or the code callers compare with for the methods they single out
  // (43006 Transverse Mercator, 43049 vertical perspective); 0 for a geographic system.
  virtual int getProjectionCode() const { return m_projectionCode; }
  // 1 inclusive, 0 exclusive; -1 without a geographic horizon.
  virtual int getGCSHorizonType() const { return m_gcsHorizonType; }
  // 0 rectangle, 1 polygon; -1 without a geographic horizon.
  virtual int getGCSHorizonKind() const { return m_gcsHorizonKind; }
  virtual int getNumPolesInside() const { return m_numPolesInside; }
  virtual void getCenterCM(CVemPt& out) const { out = m_centerCM; }
  virtual void getCenterNE(CVemPt& out) const { out = m_centerNE; }
  virtual double getPrimem() const { return m_primem; }
  virtual double getPrimem1() const { return m_primem1; }
  virtual double getPrimem2() const { return m_primem2; }
  virtual double getCentralMeridian() const { return m_centralMeridian; }
  virtual bool getIsWholeWorld() const { return m_wholeWorld; }
  // The part of the geometry inside the geographic horizon's shape (a multipoint, or any geometry
  // of a system without a shape, comes back itself), and the part inside the projected horizon;
  // a new reference or null.
  virtual IVemGeometry* clipToGCSHorizon(IVemGeometry* geometry);
  virtual IVemGeometry* clipToPCSHorizon(IVemGeometry* geometry);
  // Debug lines at message level 32.
  virtual void dumpInfo(const char* label) const;
  virtual void dumpName(const char* label) const;
  virtual int getCoordSysErrno() const { return m_coordSysErrno; }
  virtual int getGeogTranErrno() const { return m_geogTranErrno; }

  int getID() const { return m_serial; }
  int getRef() const { return static_cast<int>(m_refCount.value()); }

 private:
  // Error 5 after `system` was handed over: frees it and leaves the null system.
  int refuse(cartomath_struct_t* system);
  // Takes the horizons of an equal live system, or builds them; under the library lock.
  void setHorizons();
  void buildHorizons();
  // Drops the horizons and the shape.
  void releaseHorizons();

  VemRefCount m_refCount;
  int32_t m_serial = 0;
  int32_t m_coordSysErrno = 0;
  int32_t m_geogTranErrno = 0;
  CVemCARTOMATH_CoordSys* m_wrapper = nullptr;
  cartomath_struct_t* m_geogTran = nullptr;
  cartomath_struct_t* m_geogTran2 = nullptr;
  cartomath_pcsinfo_t* m_pcsInfo = nullptr;
  VemRef<IVemPolygon> m_gcsHorizon;
  VemRef<IVemPolygon> m_pcsHorizon;
  // Shared with the equal systems that copied the horizons.
  VemRef<CVemShape> m_gcsHorizonShape;
  CVemPt m_centerCM;
  CVemPt m_centerNE;
  double m_primem = 0;
  double m_primem1 = 0;
  double m_primem2 = 0;
  double m_centralMeridian = 0;
  // Radians per unit of a projected system's geographic system, kept for the unprojection.
  double m_geogUnitFactor = 0;
  CVemString m_coordSysStr;
  CVemString m_coordSysName;
  CVemString m_geogTranStr;
  CVemString m_geogTranName;
  CVemString m_geogTran2Str;
  CVemString m_geogTran2Name;
  int32_t m_coordSysID = -1;
  int32_t m_geogTranID = 0;
  int32_t m_geogTran2ID = 0;
  int32_t m_gcsHorizonKind = -1;
  int32_t m_gcsHorizonType = -1;
  int32_t m_pcsHorizonKind = -1;
  int32_t m_projectionCode = -1;
  int32_t m_numPolesInside = 0;
  bool m_wgs84 = false;
  bool m_gcs = false;
  bool m_wholeWorld = false;
};

// Equality of two systems, transformations included; both null counts as equal.
COORDSYS_EXPORT int isEqualCS(const IVemCoordSys* a, const IVemCoordSys* b);
// The same with the transformations ignored.
COORDSYS_EXPORT int isEqualCSonly(const IVemCoordSys* a, const IVemCoordSys* b);
