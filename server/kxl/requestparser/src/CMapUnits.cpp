// CMapUnits: the shared map-units code of one request.
#include "requestparser/CMapUnits.h"

#include "corekit/VemUnits.h"

void* CMapUnits::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

void CMapUnits::setMapUnits(const CVemUString& name) { m_mapUnits = vemora_getUnitFromName(name); }
