// The LAYER element (a feature class, an image or a set of acetate objects with its
// dataset, query, coordinate system, renderer and extensions) and the TARGETLAYER of a
// buffer, which is read the same way but may leave out its dataset.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlDatasetElement.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlImagePropertiesElement.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlLayer : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlDataset* getDataset() = 0;
  virtual IKxlQuery* getQuery() = 0;
  virtual IKxlCoordSys* getCoordSys() = 0;
  virtual IKxlDensify* getDensify() = 0;
  virtual IKxlRenderer* getRenderer() = 0;
  virtual IKxlImageProperties* getImageProperties() = 0;
  // The EXTENSION elements (each answers IKxlExtension) and the acetate OBJECT elements,
  // in document order, with a reference for the caller.
  virtual CVemObjectList* getExtensions() = 0;
  virtual CVemObjectList* getObjects() = 0;
  virtual CKxlValue& getType() = 0;
  // Name and id are kept XML-escaped.
  virtual CKxlValue& getName() = 0;
  virtual CKxlValue& getId() = 0;
  virtual CKxlValue& getVisible() = 0;
  // The scale texts as given; the layer objects interpret them.
  virtual CKxlValue& getMinScale() = 0;
  virtual CKxlValue& getMaxScale() = 0;
  virtual CKxlValue& getIgnoreScaleForQuery() = 0;
};

class REQUESTPARSER_EXPORT CKxlLayerElement : public CKxlElement<IKxlLayer> {
 public:
  // A plain layer: its dataset is required and it is written as LAYER.
  explicit CKxlLayerElement(const CKxlParseContext* context) : CKxlLayerElement(0, context, 0) {}
  // `datasetOptional`: a request layer (GET_FEATURES, GET_GEOCODE) or a buffer's target
  // layer, which may name a layer of the service without saying more; `isTarget` writes
  // it as TARGETLAYER.
  CKxlLayerElement(int datasetOptional, const CKxlParseContext* context, int isTarget);
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLayer); }
  // 34 without name and id; 32 without type (a layer with an optional dataset is then
  // done: 1); 33 for a type other than "featureclass", "acetate" and "image" (an
  // optional-dataset layer knows only "featureclass"); 35 for an acetate layer without
  // an OBJECT; 36 for a feature or image layer without DATASET, unless the dataset is
  // optional; otherwise the first failing child's code (what was read stays held), or 1.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  IKxlDataset* getDataset() override { return m_dataset.shareRef(); }
  IKxlQuery* getQuery() override { return m_query.shareRef(); }
  IKxlCoordSys* getCoordSys() override { return m_coordSys.shareRef(); }
  IKxlDensify* getDensify() override { return m_densify.shareRef(); }
  IKxlRenderer* getRenderer() override { return m_renderer.shareRef(); }
  IKxlImageProperties* getImageProperties() override { return m_imageProperties.shareRef(); }
  // A new empty list when the layer has none.
  CVemObjectList* getExtensions() override;
  CVemObjectList* getObjects() override;
  CKxlValue& getType() override { return m_type; }
  CKxlValue& getName() override { return m_name; }
  CKxlValue& getId() override { return m_id; }
  CKxlValue& getVisible() override { return m_visible; }
  CKxlValue& getMinScale() override { return m_minScale; }
  CKxlValue& getMaxScale() override { return m_maxScale; }
  CKxlValue& getIgnoreScaleForQuery() override { return m_ignoreScaleForQuery; }

  // The names of the KRV workspaces of the map the layer belongs to, held with a reference
  // (null drops the one held); the map gives them before the layer reads.
  void setKrvWorkspaceNames(CKxlKrvWorkspaceNames* names);
  // Whether `dataset` names (exactly, case counts) a KRVWORKSPACE among the map's
  // workspaces; false without a dataset, without workspaces or without a workspace name.
  bool isDatasetInKrvWorkspace(CKxlDatasetElement* dataset) const;
  // Whether `dataset` has PARTITION children.
  static bool hasPartitions(CKxlDatasetElement* dataset);

 protected:
  ~CKxlLayerElement() override = default;

 private:
  int readFeatureLayer(const kxl::Node* element);
  int readAcetateLayer(const kxl::Node* element);
  int readImageLayer(const kxl::Node* element);
  // Reads the first DATASET child into the dataset slot; false when there is none.
  bool findAndReadDataset(const kxl::Node* element, int& result);
  // Makes the renderer of `child` with the field prefix `prefix`; 1 or the renderer's code.
  int readRenderer(const kxl::Node* child, const CVemUString& prefix);
  // The table name that qualifies the field names of the renderer and extensions: the
  // dataset's name for an unpartitioned dataset of a KRV workspace, else empty.
  CVemUString fieldPrefix();

  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_visible{m_context.borrowFormatter()};
  CKxlValue m_minScale{m_context.borrowFormatter()};
  CKxlValue m_maxScale{m_context.borrowFormatter()};
  CKxlValue m_ignoreScaleForQuery{m_context.borrowFormatter()};
  VemRef<CKxlDatasetElement> m_dataset;
  VemRef<CKxlCoordSysElement> m_coordSys;
  VemRef<CKxlDensify> m_densify;
  VemRef<CKxlQueryElement> m_query;
  VemRef<IKxlRenderer> m_renderer;
  VemRef<CKxlImagePropertiesElement> m_imageProperties;
  // Made when the first extension or object is read: most layers have neither.
  VemRef<CVemObjectList> m_extensions;
  VemRef<CVemObjectList> m_objects;
  VemRef<CKxlKrvWorkspaceNames> m_krvWorkspaces;
  int m_datasetOptional;
  int m_isTarget;
};
