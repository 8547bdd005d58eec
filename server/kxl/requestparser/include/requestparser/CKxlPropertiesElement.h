// The PROPERTIES element of a map configuration or of a map request: extents,
// coordinate systems, background, image size, map units, legend, output, layer list,
// drawing switches and image generalization, each held as a child element.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include "requestparser/CKxlDraw.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlLegend.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlOutput.h"
#include "requestparser/KxlElementIds.h"

class IKxlProperties : public IKxlObject {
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

class CKxlPropertiesElement : public CKxlElement<IKxlProperties> {
 public:
  // `forRequest` is set by the map requests, clear in a map configuration;
  // `requestOutputAllowed` is handed to OUTPUT.
  CKxlPropertiesElement(const CKxlParseContext* context, int forRequest = 0, int requestOutputAllowed = 0)
      : CKxlElement(context), m_forRequest(forRequest), m_requestOutputAllowed(requestOutputAllowed) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlProperties); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlObject* getFeatureCoordSys() override { return shareElement(m_featureCoordSys); }
  IKxlObject* getFilterCoordSys() override { return shareElement(m_filterCoordSys); }
  IKxlLegend* getLegend() override { return shareElement(m_legend); }
  IKxlBackground* getBackground() override { return shareElement(m_background); }
  IKxlImageSize* getImageSize() override { return shareElement(m_imageSize); }
  IKxlMapUnits* getMapUnits() override { return shareElement(m_mapUnits); }
  IKxlDensify* getFilterDensify() override { return nullptr; }
  IKxlEnvelope* getInitialExtent() override { return shareElement(m_initialExtent); }
  IKxlEnvelope* getExtentLimit() override { return shareElement(m_extentLimit); }
  IKxlOutput* getOutput() override { return shareElement(m_output); }
  IKxlLayerList* getLayerList() override { return shareElement(m_layerList); }
  IKxlDraw* getDraw() override { return shareElement(m_draw); }
  IKxlImageGeneralization* getImageGeneralization() override { return shareElement(m_imageGeneralization); }
  // The first failing child's code; in a map configuration 25 without the map envelope.
  int read(const xercesc::DOMElement* element);

 protected:
  ~CKxlPropertiesElement() override;

 private:
  int readEnvelope(const xercesc::DOMElement* child);

  IKxlObject* m_featureCoordSys = nullptr;
  IKxlObject* m_filterCoordSys = nullptr;
  CKxlLegend* m_legend = nullptr;
  CKxlBackground* m_background = nullptr;
  CKxlImageSize* m_imageSize = nullptr;
  CKxlMapUnits* m_mapUnits = nullptr;
  CKxlEnvelopeElement* m_initialExtent = nullptr;
  CKxlEnvelopeElement* m_extentLimit = nullptr;
  CKxlOutput* m_output = nullptr;
  CKxlLayerList* m_layerList = nullptr;
  CKxlDraw* m_draw = nullptr;
  CKxlImageGeneralization* m_imageGeneralization = nullptr;
  bool m_haveInitialExtent = false;
  int m_forRequest;
  int m_requestOutputAllowed;
};
