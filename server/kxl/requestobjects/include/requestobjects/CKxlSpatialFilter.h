// CKxlSpatialFilter: a SPATIALFILTER of a spatial query: its geometry, projected from the
// filter's own coordinate system into the query's, and optionally buffered, as a data filter.
#pragma once
#include "corekit/VemRef.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "requestobjects/CKxlBuffer.h"
#include "requestobjects/CKxlCoordSys.h"
#include "requestobjects/CKxlObject.h"

class IKxlSpatialFilter;

class REQUESTOBJECTS_EXPORT CKxlSpatialFilter : public CKxlObject {
 public:
  // `filterCoordSys` is the spatial query's filter coordinate system (null: none); map units
  // 0 are taken as 1.
  CKxlSpatialFilter(CKxlCoordSys* filterCoordSys, int mapUnits);
  static const char* tagName() { return "SPATIALFILTER"; }

  // Fails with "msgBADSPREL" for an unknown relation, "msgBADPROJFILTERGEOM" when the
  // geometry cannot be had or projected, "msgBADBUF" when its buffer gives no polygon.
  bool read(IKxlObject* element) override;
  // The element's own text.
  void toString(CVemUString& out) override;
  // With a reference.
  IVemSpatialFilter* getVemSpatialFilter() { return m_filter.shareRef(); }
  // Densifies a polyline or polygon filter geometry; a tolerance not above 0 does nothing.
  void densify(double tolerance);

 protected:
  ~CKxlSpatialFilter() override;

 private:
  VemRef<CKxlBuffer> m_buffer;
  VemRef<CKxlCoordSys> m_filterCoordSys;
  VemRef<IKxlSpatialFilter> m_element;
  VemRef<IVemSpatialFilter> m_filter;
  int m_mapUnits;
};
