// The PROPERTIES element of a map configuration or of a map request: extents,
// coordinate systems, background, image size, map units, legend, output, layer list,
// drawing switches and image generalization, each held as a child element.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlDraw.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlLegend.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlOutput.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlProperties : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlObject* getFeatureCoordSys() = 0;
  virtual IKxlObject* getFilterCoordSys() = 0;
  virtual IKxlLegend* getLegend() = 0;
  virtual IKxlBackground* getBackground() = 0;
  virtual IKxlImageSize* getImageSize() = 0;
  virtual IKxlMapUnits* getMapUnits() = 0;
  // No child of PROPERTIES fills this position: always null.
  virtual IKxlDensify* getFilterDensify() = 0;
  // The ENVELOPE named "Initial_Extent", or the unnamed one.
  virtual IKxlEnvelope* getInitialExtent() = 0;
  virtual IKxlEnvelope* getExtentLimit() = 0;
  virtual IKxlOutput* getOutput() = 0;
  virtual IKxlLayerList* getLayerList() = 0;
  virtual IKxlDraw* getDraw() = 0;
  virtual IKxlImageGeneralization* getImageGeneralization() = 0;
};

class REQUESTPARSER_EXPORT CKxlPropertiesElement : public CKxlElement<IKxlProperties> {
 public:
  // `forRequest` is set by the map requests, clear in a map configuration;
  // `requestOutputAllowed` is handed to OUTPUT.
  CKxlPropertiesElement(const CKxlParseContext* context, int forRequest = 0, int requestOutputAllowed = 0)
      : CKxlElement(context), m_forRequest(forRequest), m_requestOutputAllowed(requestOutputAllowed) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlProperties); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlObject* getFeatureCoordSys() override { return m_featureCoordSys.shareRef(); }
  IKxlObject* getFilterCoordSys() override { return m_filterCoordSys.shareRef(); }
  IKxlLegend* getLegend() override { return m_legend.shareRef(); }
  IKxlBackground* getBackground() override { return m_background.shareRef(); }
  IKxlImageSize* getImageSize() override { return m_imageSize.shareRef(); }
  IKxlMapUnits* getMapUnits() override { return m_mapUnits.shareRef(); }
  IKxlDensify* getFilterDensify() override { return nullptr; }
  IKxlEnvelope* getInitialExtent() override { return m_initialExtent.shareRef(); }
  IKxlEnvelope* getExtentLimit() override { return m_extentLimit.shareRef(); }
  IKxlOutput* getOutput() override { return m_output.shareRef(); }
  IKxlLayerList* getLayerList() override { return m_layerList.shareRef(); }
  IKxlDraw* getDraw() override { return m_draw.shareRef(); }
  IKxlImageGeneralization* getImageGeneralization() override { return m_imageGeneralization.shareRef(); }
  // The first failing child's code; in a map configuration 25 without the map envelope.
  int read(const kxl::Node* element);

 protected:
  ~CKxlPropertiesElement() override = default;

 private:
  int readEnvelope(const kxl::Node* child);

  VemRef<IKxlObject> m_featureCoordSys;
  VemRef<IKxlObject> m_filterCoordSys;
  VemRef<CKxlLegend> m_legend;
  VemRef<CKxlBackground> m_background;
  VemRef<CKxlImageSize> m_imageSize;
  VemRef<CKxlMapUnits> m_mapUnits;
  VemRef<CKxlEnvelopeElement> m_initialExtent;
  VemRef<CKxlEnvelopeElement> m_extentLimit;
  VemRef<CKxlOutput> m_output;
  VemRef<CKxlLayerList> m_layerList;
  VemRef<CKxlDraw> m_draw;
  VemRef<CKxlImageGeneralization> m_imageGeneralization;
  bool m_haveInitialExtent = false;
  int m_forRequest;
  int m_requestOutputAllowed;
};
