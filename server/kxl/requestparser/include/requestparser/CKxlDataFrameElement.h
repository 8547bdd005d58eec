// The DATAFRAME element of a page layout request: one map frame of the page with its
// extent or scale, coordinate systems and layer list.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlDataFrame : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlCoordSys* getFilterCoordSys() = 0;
  virtual IKxlCoordSys* getFeatureCoordSys() = 0;
  virtual IKxlEnvelope* getEnvelope() = 0;
  virtual IKxlScale* getScale() = 0;
  virtual IKxlLayerList* getLayerList() = 0;
  virtual CKxlValue& getId() = 0;
};

class REQUESTPARSER_EXPORT CKxlDataFrameElement : public CKxlElement<IKxlDataFrame> {
 public:
  explicit CKxlDataFrameElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlDataFrame); }
  // Nothing is required; a failing child gives its code. A later child of the same
  // name replaces an earlier one.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlCoordSys* getFilterCoordSys() override { return m_filterCoordSys.shareRef(); }
  IKxlCoordSys* getFeatureCoordSys() override { return m_featureCoordSys.shareRef(); }
  IKxlEnvelope* getEnvelope() override { return m_envelope.shareRef(); }
  IKxlScale* getScale() override { return m_scale.shareRef(); }
  IKxlLayerList* getLayerList() override { return m_layerList.shareRef(); }
  CKxlValue& getId() override { return m_id; }

 protected:
  ~CKxlDataFrameElement() override = default;

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  VemRef<CKxlCoordSysElement> m_filterCoordSys;
  VemRef<CKxlCoordSysElement> m_featureCoordSys;
  VemRef<CKxlEnvelopeElement> m_envelope;
  VemRef<CKxlScale> m_scale;
  VemRef<CKxlLayerList> m_layerList;
};
