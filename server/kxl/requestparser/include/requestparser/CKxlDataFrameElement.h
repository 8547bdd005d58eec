// The DATAFRAME element of a page layout request: one map frame of the page with its
// extent or scale, coordinate systems and layer list.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class IKxlDataFrame : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlCoordSys* getFilterCoordSys() = 0;
  virtual IKxlCoordSys* getFeatureCoordSys() = 0;
  virtual IKxlEnvelope* getEnvelope() = 0;
  virtual IKxlScale* getScale() = 0;
  virtual IKxlLayerList* getLayerList() = 0;
  virtual CKxlValue& getId() = 0;
};

class CKxlDataFrameElement : public CKxlElement<IKxlDataFrame> {
 public:
  explicit CKxlDataFrameElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlDataFrame); }
  // Nothing is required; a failing child gives its code. A later child of the same
  // name replaces an earlier one.
  int read(const xercesc::DOMElement* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlCoordSys* getFilterCoordSys() override { return shareElement(m_filterCoordSys); }
  IKxlCoordSys* getFeatureCoordSys() override { return shareElement(m_featureCoordSys); }
  IKxlEnvelope* getEnvelope() override { return shareElement(m_envelope); }
  IKxlScale* getScale() override { return shareElement(m_scale); }
  IKxlLayerList* getLayerList() override { return shareElement(m_layerList); }
  CKxlValue& getId() override { return m_id; }

 protected:
  ~CKxlDataFrameElement() override;

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlCoordSysElement* m_filterCoordSys = nullptr;
  CKxlCoordSysElement* m_featureCoordSys = nullptr;
  CKxlEnvelopeElement* m_envelope = nullptr;
  CKxlScale* m_scale = nullptr;
  CKxlLayerList* m_layerList = nullptr;
};
