// The MAP element of a map configuration: the map properties, the workspaces that hold
// the data and the layers.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlPropertiesElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlMap : public IKxlObject {
 public:
  // With a reference for the caller, or null.
  virtual IKxlProperties* getProperties() = 0;
  // The workspace elements (IKxlWorkspace) and the LAYER elements (IKxlLayer) in
  // document order, with a reference for the caller.
  virtual CVemObjectList* getWorkspaces() = 0;
  virtual CVemObjectList* getLayers() = 0;
  virtual CKxlValue& getDynamic() = 0;
  virtual CKxlValue& getDynamicFeature() = 0;
};

class REQUESTPARSER_EXPORT CKxlMapElement : public CKxlElement<IKxlMap> {
 public:
  explicit CKxlMapElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlMap); }
  // 17 without PROPERTIES, 18 without WORKSPACES, 20 without a LAYER (unless a
  // MARDONWORKSPACE serves the layers), 134 for a layer whose id another layer has
  // (two layers without id count as equal); otherwise the first failing child's code
  // (what was read before stays held), or 1.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlProperties* getProperties() override { return m_properties.shareRef(); }
  CVemObjectList* getWorkspaces() override { return m_workspaces.shareRef(); }
  CVemObjectList* getLayers() override { return m_layers.shareRef(); }
  CKxlValue& getDynamic() override { return m_dynamic; }
  CKxlValue& getDynamicFeature() override { return m_dynamicFeature; }

 protected:
  ~CKxlMapElement() override = default;

 private:
  int readLayers(const kxl::Node* element);

  CKxlValue m_dynamic{m_context.borrowFormatter()};
  CKxlValue m_dynamicFeature{m_context.borrowFormatter()};
  VemRef<CKxlPropertiesElement> m_properties;
  VemRef<CVemObjectList> m_workspaces{new CVemObjectList};
  VemRef<CVemObjectList> m_layers{new CVemObjectList};
};
