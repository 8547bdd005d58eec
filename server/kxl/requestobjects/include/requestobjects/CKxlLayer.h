// CKxlLayer: a feature layer of a map configuration as the services hold it: identity,
// visibility, scale range, dataset, standing query, renderer, coordinate system, densify
// tolerance and extensions; and its LAYERINFO text of the service information.
#pragma once
#include <unicode/numfmt.h>

#include <vector>

#include "corekit/CVemObjectList.h"
#include "corekit/ScaleHandler.h"
#include "corekit/VemRef.h"
#include "requestobjects/CKxlDataset.h"
#include "requestobjects/CKxlLayerExtension.h"
#include "requestobjects/CKxlObject.h"
#include "requestobjects/CKxlProperties.h"
#include "requestobjects/CKxlQuery.h"
#include "requestobjects/CKxlRenderer.h"
#include "requestobjects/CKxlWorkspaces.h"
#include "requestobjects/GenPtrArray.h"

class REQUESTOBJECTS_EXPORT CKxlLayer : public CKxlObject {
 public:
  // The error code of a layer whose type is not "featureclass"; others are the dataset's.
  enum : int { kBadType = 1 };

  // `workspaces` and `properties` must not be null; `layers` (the configuration's layers, not
  // owned) may be; `resolution` is the screen resolution in dots per inch.
  CKxlLayer(CKxlWorkspaces* workspaces, CKxlProperties* properties, const GenPtrArray* layers, double resolution);
  static const char* tagName() { return "LAYER"; }

  // Fails for a type other than "featureclass" ("msgBADFCLASS") and when the dataset fails.
  bool read(IKxlObject* element) override;
  int getErrorCode() const { return m_errorCode; }
  const CVemUString& getType() const { return m_type; }
  // Name and id in the XML-escaped form the parser keeps them in.
  const CVemUString& getName() const { return m_name; }
  const CVemUString& getID() const { return m_id; }
  const CVemUString& getUniqueID() const { return m_uniqueId; }
  const CVemUString& getMinScale() const { return m_minScale; }
  const CVemUString& getMaxScale() const { return m_maxScale; }
  bool getVisibility() const { return m_visible.isEqualTo(CVemUString("true")) != 0; }
  bool getIgnoreScaleForQuery() const { return m_ignoreScaleForQuery; }
  // With a reference.
  ScaleHandler* getScaleHandler() { return m_scaleHandler.shareRef(); }
  double getDensifyTolerance() const { return m_densifyTolerance; }
  int getMapUnits() const { return m_properties ? m_properties->getMapUnits() : 1; }
  // Each with a reference, or null.
  CKxlQuery* getQuery() { return m_query.shareRef(); }
  CKxlRenderer* getRenderer() { return m_renderer.shareRef(); }
  CKxlDataset* getDataset() { return m_dataset.shareRef(); }
  int getExtensionCount() const { return static_cast<int>(m_extensions.size()); }
  CKxlLayerExtension* getExtension(int index);
  // Each with a reference, or null; they need a layer whose read succeeded.
  IVemDataset* getVemDataset();
  IVemFeatureClass* getVemFeatureClass();
  IVemFeatureClassCollection* getVemFeatureClassCollection();
  IVemCoordSys* getVemCoordSys();
  // LAYER with its dataset, renderer and extensions; the query is not written.
  void toString(CVemUString& out) override;
  // The LAYERINFO text of the service information; false, writing nothing, for a layer
  // without dataset or when the dataset cannot describe its feature class.
  virtual bool getLayerInfo(CVemUString& out, icu::NumberFormat* format, double resolution, bool withRenderer,
                            bool withExtensions, bool withEnvelope, bool withFields, bool rendererFlag,
                            bool relativeScales);

 protected:
  ~CKxlLayer() override;

 private:
  void setScales();
  void readQuery(IKxlObject* element);
  void takeFromSourceLayer();
  void readExtensions(CVemObjectList* elements);

  CVemUString m_type;
  CVemUString m_name;
  CVemUString m_id;
  CVemUString m_visible;
  bool m_ignoreScaleForQuery = false;
  double m_resolution;
  CVemUString m_uniqueId;
  CVemUString m_minScale;
  CVemUString m_maxScale;
  VemRef<CKxlQuery> m_query;
  VemRef<CKxlDataset> m_dataset;
  VemRef<CKxlRenderer> m_renderer;
  VemRef<CKxlWorkspaces> m_workspaces;
  std::vector<VemRef<CKxlLayerExtension>> m_extensions;
  const GenPtrArray* m_layers;
  VemRef<ScaleHandler> m_scaleHandler;
  VemRef<CKxlProperties> m_properties;
  VemRef<CVemObjectList> m_joinFields;
  double m_densifyTolerance = -1;
  int m_errorCode = 0;
};
