// The feature, geocode, extract and project request commands below REQUEST:
// GET_FEATURES (features of one layer selected by a query), GET_GEOCODE (candidate
// places of an address), GET_EXTRACT (layers to extract into files) and GET_PROJECT
// (geometries to convert between two coordinate systems).
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlAddressElement.h"
#include "requestparser/CKxlCommandElement.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlFeatureSizeElement.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlPropertiesElement.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlGetFeatures : public IKxlCommand {
 public:
  // The LAYER element with a reference, or null.
  virtual IKxlLayer* getLayer() = 0;
  virtual CVemObjectList* getWorkspaces() = 0;
  virtual IKxlQuery* getQuery() = 0;
  virtual IKxlFeatureSize* getFeatureSize() = 0;
  virtual CKxlValue& getFeatureLimit() = 0;
  virtual CKxlValue& getBeginRecord() = 0;
  virtual CKxlValue& getOutputMode() = 0;
  virtual CKxlValue& getGeometry() = 0;
  virtual CKxlValue& getAttributes() = 0;
  virtual CKxlValue& getEnvelope() = 0;
  virtual CKxlValue& getGlobalEnvelope() = 0;
  virtual CKxlValue& getCompact() = 0;
  virtual CKxlValue& getCheckEsc() = 0;
  virtual CKxlValue& getSkipFeatures() = 0;
  virtual CKxlValue& getDataFrame() = 0;
  virtual CKxlValue& getUseServiceDatum() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetFeaturesElement : public CKxlCommandElement<IKxlGetFeatures> {
 public:
  explicit CKxlGetFeaturesElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlGetFeatures, false) {}
  // 10 without LAYER, 11 without QUERY or SPATIALQUERY; a failing child gives its code.
  // The order of the children does not matter; only the first of each kind is read.
  int read(const kxl::Node* element);
  // The workspaces are not written.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlLayer* getLayer() override { return m_layer.shareRef(); }
  CVemObjectList* getWorkspaces() override { return m_workspaces.shareRef(); }
  IKxlQuery* getQuery() override { return m_query.shareRef(); }
  IKxlFeatureSize* getFeatureSize() override { return m_featureSize.shareRef(); }
  CKxlValue& getFeatureLimit() override { return m_featureLimit; }
  CKxlValue& getBeginRecord() override { return m_beginRecord; }
  CKxlValue& getOutputMode() override { return m_outputMode; }
  CKxlValue& getGeometry() override { return m_geometry; }
  CKxlValue& getAttributes() override { return m_attributes; }
  CKxlValue& getEnvelope() override { return m_envelope; }
  CKxlValue& getGlobalEnvelope() override { return m_globalEnvelope; }
  CKxlValue& getCompact() override { return m_compact; }
  CKxlValue& getCheckEsc() override { return m_checkEsc; }
  CKxlValue& getSkipFeatures() override { return m_skipFeatures; }
  CKxlValue& getDataFrame() override { return m_dataFrame; }
  CKxlValue& getUseServiceDatum() override { return m_useServiceDatum; }

 protected:
  ~CKxlGetFeaturesElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetFeaturesElement>;
  VemRef<IKxlLayer> m_layer;
  VemRef<CVemObjectList> m_workspaces{new CVemObjectList};
  VemRef<CKxlQueryElement> m_query;
  VemRef<CKxlFeatureSizeElement> m_featureSize;
  CKxlValue m_featureLimit{m_context.borrowFormatter()};
  CKxlValue m_beginRecord{m_context.borrowFormatter()};
  CKxlValue m_outputMode{m_context.borrowFormatter()};
  CKxlValue m_geometry{m_context.borrowFormatter()};
  CKxlValue m_attributes{m_context.borrowFormatter()};
  CKxlValue m_envelope{m_context.borrowFormatter()};
  CKxlValue m_globalEnvelope{m_context.borrowFormatter()};
  CKxlValue m_compact{m_context.borrowFormatter()};
  CKxlValue m_checkEsc{m_context.borrowFormatter()};
  CKxlValue m_skipFeatures{m_context.borrowFormatter()};
  CKxlValue m_dataFrame{m_context.borrowFormatter()};
  CKxlValue m_useServiceDatum{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT IKxlGetGeocode : public IKxlCommand {
 public:
  virtual IKxlLayer* getLayer() = 0;
  virtual IKxlAddress* getAddress() = 0;
  virtual IKxlCoordSys* getFeatureCoordSys() = 0;
  virtual CKxlValue& getMaxCandidates() = 0;
  virtual CKxlValue& getMinScore() = 0;
  virtual CKxlValue& getSpellingSensitivity() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetGeocodeElement : public CKxlCommandElement<IKxlGetGeocode> {
 public:
  explicit CKxlGetGeocodeElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlGetGeocode, false) {}
  // 8 without LAYER, 9 without ADDRESS; a failing child gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlLayer* getLayer() override { return m_layer.shareRef(); }
  IKxlAddress* getAddress() override { return m_address.shareRef(); }
  IKxlCoordSys* getFeatureCoordSys() override { return m_featureCoordSys.shareRef(); }
  CKxlValue& getMaxCandidates() override { return m_maxCandidates; }
  CKxlValue& getMinScore() override { return m_minScore; }
  CKxlValue& getSpellingSensitivity() override { return m_spellingSensitivity; }

 protected:
  ~CKxlGetGeocodeElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetGeocodeElement>;
  VemRef<IKxlLayer> m_layer;
  VemRef<CKxlAddressElement> m_address;
  VemRef<CKxlCoordSysElement> m_featureCoordSys;
  CKxlValue m_maxCandidates{m_context.borrowFormatter()};
  CKxlValue m_minScore{m_context.borrowFormatter()};
  CKxlValue m_spellingSensitivity{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT IKxlGetExtract : public IKxlCommand {
 public:
  virtual IKxlProperties* getProperties() = 0;
  virtual CVemObjectList* getLayers() = 0;
  virtual CVemObjectList* getWorkspaces() = 0;
  virtual CKxlValue& getClip() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetExtractElement : public CKxlCommandElement<IKxlGetExtract> {
 public:
  CKxlGetExtractElement(const CKxlParseContext* context, int allowRequestOutput)
      : CKxlCommandElement(context, IID_IKxlGetExtract, false), m_allowRequestOutput(allowRequestOutput) {}
  // Nothing is required; a failing child gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlProperties* getProperties() override { return m_properties.shareRef(); }
  CVemObjectList* getLayers() override { return m_layers.shareRef(); }
  CVemObjectList* getWorkspaces() override { return m_workspaces.shareRef(); }
  CKxlValue& getClip() override { return m_clip; }

 protected:
  ~CKxlGetExtractElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetExtractElement>;
  VemRef<CKxlPropertiesElement> m_properties;
  VemRef<CVemObjectList> m_layers{new CVemObjectList};
  VemRef<CVemObjectList> m_workspaces{new CVemObjectList};
  CKxlValue m_clip{m_context.borrowFormatter()};
  int m_allowRequestOutput;
};

class REQUESTPARSER_EXPORT IKxlGetProject : public IKxlCommand {
 public:
  virtual IKxlCoordSys* getFromCoordSys() = 0;
  virtual IKxlCoordSys* getToCoordSys() = 0;
  // The POLYGON, POLYLINE, MULTIPOINT and ENVELOPE elements in document order (each
  // answers the geometry element interface), with a reference for the caller.
  virtual CVemObjectList* getGeometries() = 0;
  virtual CKxlValue& getAccuracy() = 0;
  virtual CKxlValue& getDensifyTolerance() = 0;
  virtual CKxlValue& getCompact() = 0;
  virtual CKxlValue& getEnvelope() = 0;
};

class REQUESTPARSER_EXPORT CKxlGetProjectElement : public CKxlCommandElement<IKxlGetProject> {
 public:
  explicit CKxlGetProjectElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlGetProject, false) {}
  // 161 without any geometry; a failing child gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlCoordSys* getFromCoordSys() override { return m_fromCoordSys.shareRef(); }
  IKxlCoordSys* getToCoordSys() override { return m_toCoordSys.shareRef(); }
  CVemObjectList* getGeometries() override { return m_geometries.shareRef(); }
  CKxlValue& getAccuracy() override { return m_accuracy; }
  CKxlValue& getDensifyTolerance() override { return m_densifyTolerance; }
  CKxlValue& getCompact() override { return m_compact; }
  CKxlValue& getEnvelope() override { return m_envelope; }

 protected:
  ~CKxlGetProjectElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlGetProjectElement>;
  VemRef<CKxlCoordSysElement> m_fromCoordSys;
  VemRef<CKxlCoordSysElement> m_toCoordSys;
  VemRef<CVemObjectList> m_geometries{new CVemObjectList};
  CKxlValue m_accuracy{m_context.borrowFormatter()};
  CKxlValue m_densifyTolerance{m_context.borrowFormatter()};
  CKxlValue m_compact{m_context.borrowFormatter()};
  CKxlValue m_envelope{m_context.borrowFormatter()};
};
