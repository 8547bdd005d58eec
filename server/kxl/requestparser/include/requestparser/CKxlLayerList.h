// The LAYERLIST element, the ordered layer definitions a request draws, and its
// LAYERDEF children (CKxlLayerDef), each naming a layer with its own optional query
// and renderer.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlLayerDef : public IKxlObject {
 public:
  // The QUERY or SPATIALQUERY child and the renderer, with a reference, or null.
  virtual IKxlObject* getQuery() = 0;
  virtual IKxlObject* getRenderer() = 0;
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getId() = 0;
  virtual CKxlValue* getVisible() = 0;
};

class REQUESTPARSER_EXPORT IKxlLayerList : public IKxlObject {
 public:
  // The LAYERDEF elements with a reference on the list.
  virtual CVemObjectList* getLayerDefs() = 0;
  virtual CKxlValue* getOrder() = 0;
  virtual CKxlValue* getNoDefault() = 0;
  virtual CKxlValue* getDynamicFirst() = 0;
};

class REQUESTPARSER_EXPORT CKxlLayerDef : public CKxlElement<IKxlLayerDef> {
 public:
  explicit CKxlLayerDef(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLayerDef); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlObject* getQuery() override { return m_query.shareRef(); }
  IKxlObject* getRenderer() override { return m_renderer.shareRef(); }
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getId() override { return &m_id; }
  CKxlValue* getVisible() override { return &m_visible; }
  // 99 without name and id; otherwise the first query's or renderer's failure, or 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlLayerDef() override = default;

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_visible{m_context.borrowFormatter()};
  VemRef<IKxlObject> m_query;
  VemRef<IKxlObject> m_renderer;
};

class REQUESTPARSER_EXPORT CKxlLayerList : public CKxlElement<IKxlLayerList> {
 public:
  explicit CKxlLayerList(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLayerList); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CVemObjectList* getLayerDefs() override { return m_layerDefs.shareRef(); }
  CKxlValue* getOrder() override { return &m_order; }
  CKxlValue* getNoDefault() override { return &m_noDefault; }
  CKxlValue* getDynamicFirst() override { return &m_dynamicFirst; }
  // The first failing LAYERDEF's code (the ones before it stay listed), else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlLayerList() override = default;

 private:
  CKxlValue m_order{m_context.borrowFormatter()};
  CKxlValue m_noDefault{m_context.borrowFormatter()};
  CKxlValue m_dynamicFirst{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_layerDefs{new CVemObjectList};
};
