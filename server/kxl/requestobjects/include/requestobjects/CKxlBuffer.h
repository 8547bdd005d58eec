// CKxlBuffer: a BUFFER, the distance by which a filter geometry or a selection is widened,
// with an optional target layer and a query on it.
#pragma once
#include "corekit/VemRef.h"
#include "dataobjects/IVemQuery.h"
#include "geomkit/IVemGeometry.h"
#include "requestobjects/CKxlObject.h"

class CKxlSpatialQuery;
class IKxlLayer;

class REQUESTOBJECTS_EXPORT CKxlBuffer : public CKxlObject {
 public:
  // Map units 0 are taken as 1.
  explicit CKxlBuffer(int mapUnits);
  static const char* tagName() { return "BUFFER"; }

  bool read(IKxlObject* element) override;
  void toString(CVemUString& out) override { out.append(m_keptText); }
  void setMapUnits(int units) { m_mapUnits = units; }
  // In map units when "bufferunits" was given, else as read.
  double getDistance() const;
  double getSmoothEdges() const;
  const CVemUString& getTargetLayerName() const { return m_targetName; }
  const CVemUString& getTargetLayerID() const { return m_targetId; }
  const CVemUString& getTargetLayerUniqueID() const { return m_targetUniqueId; }
  // With a reference, or null.
  IKxlLayer* getKxlTargetLayer();
  int getDoProject() const { return m_doProject; }
  // The query that selects the target layer's features inside `bufferPolygon`, with the
  // caller's reference; null for a null polygon.
  IVemSpatialQuery* getVemSpatialQuery(IVemPolygon* bufferPolygon);

 protected:
  ~CKxlBuffer() override;

 private:
  double m_distance = 0;
  double m_smoothEdges = 0;
  int m_mapUnits;
  int m_bufferUnits = 0;
  int m_doProject = 1;
  CVemUString m_targetName;
  CVemUString m_targetId;
  CVemUString m_targetUniqueId;
  VemRef<IKxlLayer> m_targetLayer;
  VemRef<CKxlSpatialQuery> m_targetQuery;
  CVemUString m_keptText;
};
