// The map units of one request, shared by every parse context copied from the
// parser's: a MAPUNITS element read anywhere sets the units all elements see.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT CMapUnits : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CMapUnits() = default;

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // The unit code (corekit/VemUnits.h); 0 until a MAPUNITS element sets it.
  int getMapUnits() const { return m_mapUnits; }
  // Sets the code from a unit keyword such as "METERS"; an unknown keyword gives 0.
  void setMapUnits(const CVemUString& name);

 protected:
  ~CMapUnits() override = default;

 private:
  int m_mapUnits = 0;
};
