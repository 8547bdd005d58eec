// CKxlProperties: the PROPERTIES of a map configuration: the map units, the coordinate systems
// of features and filters, the extents, and the drawing settings kept as KXML text for the
// service information.
#pragma once
#include <unicode/numfmt.h>

#include "corekit/VemRef.h"
#include "requestobjects/CKxlCoordSys.h"
#include "requestobjects/CKxlEnvelope.h"
#include "requestobjects/CKxlObject.h"

class REQUESTOBJECTS_EXPORT CKxlProperties : public CKxlObject {
 public:
  CKxlProperties() = default;
  static const char* tagName() { return "PROPERTIES"; }

  // A FEATURECOORDSYS sets the map units to its closest known units, over MAPUNITS.
  bool read(IKxlObject* element) override;
  int getMapUnits() const { return m_mapUnits; }
  void setMapUnits(int units) { m_mapUnits = units; }
  // Each with a reference, or null.
  CKxlCoordSys* getFeatureCoordSys() { return m_featureCoordSys.shareRef(); }
  CKxlCoordSys* getFilterCoordSys() { return m_filterCoordSys.shareRef(); }
  CKxlEnvelope* getEnvelope() { return m_initialExtent.shareRef(); }
  double getFilterDensifyTolerance() const { return m_filterDensifyTolerance; }
  void toString(CVemUString& out) override;
  // Without a format the element's own text; with one, the settings with formatted numbers.
  void getInfo(CVemUString& out, icu::NumberFormat* format);

 protected:
  ~CKxlProperties() override;

 private:
  int m_mapUnits = 0;
  VemRef<CKxlCoordSys> m_featureCoordSys;
  VemRef<CKxlCoordSys> m_filterCoordSys;
  VemRef<CKxlEnvelope> m_initialExtent;
  VemRef<CKxlEnvelope> m_extentLimit;
  double m_filterDensifyTolerance = -1;
  CVemUString m_keptText;
  CVemUString m_legendText;
  CVemUString m_backgroundText;
  CVemUString m_imageSizeText;
  CVemUString m_mapUnitsText;
  CVemUString m_outputText;
  CVemUString m_layerListText;
  CVemUString m_drawText;
  CVemUString m_imageGeneralizationText;
};
