// The wrappers that hold the engine system of a coordinate-system object and move points between
// it and its geographic system: the null system, a geographic and a projected system.
#pragma once
#include "coordsys/coordsys_export.h"
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"

typedef struct cartomath_struct_t cartomath_struct_t;

class COORDSYS_EXPORT CVemCARTOMATH_CoordSys {
 public:
  VEM_CLASS_ALLOCATOR
  explicit CVemCARTOMATH_CoordSys(cartomath_struct_t* system) : m_system(system) {}
  CVemCARTOMATH_CoordSys(const CVemCARTOMATH_CoordSys&) = delete;
  CVemCARTOMATH_CoordSys& operator=(const CVemCARTOMATH_CoordSys&) = delete;
  // Leaves the engine system alone: the geographic and projected wrappers free it.
  virtual ~CVemCARTOMATH_CoordSys();

  virtual int convertToGeographic(CVemPt* points, int n) const = 0;
  virtual int convertToGeographic(CVemPt& point) const { return convertToGeographic(&point, 1); }
  virtual int convertFromGeographic(CVemPt* points, int n) const = 0;
  virtual int convertFromGeographic(CVemPt& point) const { return convertFromGeographic(&point, 1); }

  cartomath_struct_t* getCoordSys() const { return m_system; }

 private:
  cartomath_struct_t* m_system;
};

// No engine system: points stay as they are.
class COORDSYS_EXPORT CVemCARTOMATH_Nullcs : public CVemCARTOMATH_CoordSys {
 public:
  CVemCARTOMATH_Nullcs() : CVemCARTOMATH_CoordSys(nullptr) {}
  int convertToGeographic(CVemPt* points, int n) const override { return n; }
  int convertFromGeographic(CVemPt* points, int n) const override { return n; }
  using CVemCARTOMATH_CoordSys::convertFromGeographic;
  using CVemCARTOMATH_CoordSys::convertToGeographic;
};

// A geographic system (owned): its points are already geographic.
class COORDSYS_EXPORT CVemCARTOMATH_Geogcs : public CVemCARTOMATH_CoordSys {
 public:
  explicit CVemCARTOMATH_Geogcs(cartomath_struct_t* system) : CVemCARTOMATH_CoordSys(system) {}
  ~CVemCARTOMATH_Geogcs() override;
  int convertToGeographic(CVemPt* points, int n) const override { return n; }
  int convertFromGeographic(CVemPt* points, int n) const override { return n; }
  using CVemCARTOMATH_CoordSys::convertFromGeographic;
  using CVemCARTOMATH_CoordSys::convertToGeographic;
};

// A projected system (owned): the engine unprojects and projects; 0 for n <= 0.
class COORDSYS_EXPORT CVemCARTOMATH_Projcs : public CVemCARTOMATH_CoordSys {
 public:
  explicit CVemCARTOMATH_Projcs(cartomath_struct_t* system) : CVemCARTOMATH_CoordSys(system) {}
  ~CVemCARTOMATH_Projcs() override;
  int convertToGeographic(CVemPt* points, int n) const override;
  int convertFromGeographic(CVemPt* points, int n) const override;
  using CVemCARTOMATH_CoordSys::convertFromGeographic;
  using CVemCARTOMATH_CoordSys::convertToGeographic;
};
