// CKxlWorkspace: one workspace of a map configuration (a child of WORKSPACES, whose tag names
// the kind of data source). It is opened lazily, at most once, through the server controller;
// it also writes the feature-class descriptions of the service information.
#pragma once
#include <unicode/numfmt.h>

#include "corekit/CVemObjectList.h"
#include "corekit/IVemServerController.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/IVemTable.h"
#include "dataobjects/IVemWorkspace.h"
#include "geomkit/IVemGeometry.h"
#include "requestobjects/CKxlObject.h"

class IVemCoordSys;

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class REQUESTOBJECTS_EXPORT CKxlWorkspace : public CKxlObject {
 public:
  explicit CKxlWorkspace(IVemServerController* controller);

  // Reads an IKxlWorkspace element; always true for such an element, false for another.
  bool read(IKxlObject* element) override;
  // Opens the workspace through the controller unless it is open. A failure reports
  // "msgCNCTFAIL" (kind, name) and leaves it unopened, so the next call asks again.
  bool connect();
  // With a reference, or null when not connected; does not connect.
  IVemWorkspace* getVemWorkspace() { return m_workspace.shareRef(); }
  // The workspace's dataset of that name with a reference; null when not connected.
  IVemDataset* getVemDataset(const CVemUString& name);
  const CVemUString& getName() const { return m_name; }
  const CVemUString& getTagName() const { return m_tagName; }
  const CVemUString& getGeoIndexDir() const { return m_geoIndexDir; }
  void toString(CVemUString& out) override;

  // Service information: the FCLASS texts of the dataset `name` of this workspace. False when
  // the workspace is not connected or has no such dataset.
  bool getDatasetInfo(const CVemUString& name, CVemUString& out, VemFeatureType featureType, CVemObjectList* joinFields,
                      icu::NumberFormat* format, IVemCoordSys* coordSys, bool withEnvelope, bool withFields,
                      const CVemUString* subfields);
  // One FCLASS element: its type, its extent in `coordSys` and its fields.
  static void getFeatureClassInfo(CVemUString& out, IVemFeatureClass* featureClass, VemFeatureType featureType,
                                  CVemObjectList* joinFields, icu::NumberFormat* format, IVemCoordSys* coordSys,
                                  bool withEnvelope, bool withFields, const CVemUString* subfields);
  // The FIELD elements of the class and of the join tables' field collections; `subfields`
  // (null or "#ALL#": all) selects them, the row-id and shape fields always listed.
  static void getFieldsInfo(CVemUString& out, IVemFeatureClass* featureClass, CVemObjectList* joinFields,
                            const CVemUString* subfields);
  static void fillFieldInfo(CVemUString& out, const CVemUString& name, int type, int size, int precision);
  // The class's extent in `coordSys` (null: as stored), with a reference; null when the class
  // has no extent or coordinate system, or the projection fails.
  static IVemEnvelope* reprojectEnvelope(IVemFeatureClass* featureClass, IVemCoordSys* coordSys);

 protected:
  ~CKxlWorkspace() override;

 private:
  CVemUString m_geoIndexDir;
  CVemUString m_tagName;
  CVemUString m_name;
  // The parser's copy of the element's node; it lives as long as the element held below.
  xercesc::DOMElement* m_elementNode = nullptr;
  VemRef<IKxlObject> m_element;
  CVemUString m_keptText;
  VemRef<IVemWorkspace> m_workspace;
  VemRef<IVemServerController> m_controller;
};
