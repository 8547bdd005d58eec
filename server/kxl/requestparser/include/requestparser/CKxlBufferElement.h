// The BUFFER element: a distance by which a geometry or a selection is widened, and
// optionally a target layer whose features inside the buffer are wanted, with a query.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlBuffer : public IKxlObject {
 public:
  // The TARGETLAYER element with a reference for the caller, or null.
  virtual IKxlLayer* getTargetLayer() = 0;
  virtual IKxlQuery* getQuery() = 0;
  virtual CKxlValue& getDistance() = 0;
  virtual CKxlValue& getSmoothEdges() = 0;
  virtual CKxlValue& getBufferUnits() = 0;
  virtual CKxlValue& getProject() = 0;
};

class REQUESTPARSER_EXPORT CKxlBufferElement : public CKxlElement<IKxlBuffer> {
 public:
  explicit CKxlBufferElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlBuffer); }
  // 100 without a numeric distance; a failing TARGETLAYER or query gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlLayer* getTargetLayer() override { return m_targetLayer.shareRef(); }
  IKxlQuery* getQuery() override { return m_query.shareRef(); }
  CKxlValue& getDistance() override { return m_distance; }
  CKxlValue& getSmoothEdges() override { return m_smoothEdges; }
  CKxlValue& getBufferUnits() override { return m_bufferUnits; }
  CKxlValue& getProject() override { return m_project; }

 protected:
  ~CKxlBufferElement() override = default;

 private:
  CKxlValue m_distance{m_context.borrowFormatter()};
  CKxlValue m_smoothEdges{m_context.borrowFormatter()};
  CKxlValue m_bufferUnits{m_context.borrowFormatter()};
  CKxlValue m_project{m_context.borrowFormatter()};
  VemRef<IKxlLayer> m_targetLayer;
  VemRef<CKxlQueryElement> m_query;
};
