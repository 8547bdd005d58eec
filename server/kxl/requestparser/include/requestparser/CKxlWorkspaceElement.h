// A workspace element: any child of WORKSPACES (KRVWORKSPACE, MARDONWORKSPACE, ...), its
// tag naming the kind of data source. It gives a copy of its XML node to the data-source
// library, which reads its own attributes from it, and writes itself back as given.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include <mutex>
#include <string>
#include <unordered_set>

#include "corekit/CVemObjectList.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlWorkspace : public IKxlObject {
 public:
  // The element's own XML text, after one leading blank.
  virtual CKxlValue& getElementText() = 0;
  // The tag name as a string value.
  virtual CKxlValue& getKind() = 0;
  // The copy of the element (with all it holds) in a document of its own; it lives as
  // long as the workspace element, or until the element is read again. Null before the
  // element is read and when memory runs out.
  virtual xercesc::DOMElement* getElementNode() = 0;
  virtual CKxlValue& getName() = 0;
  virtual CKxlValue& getGeoIndexDir() = 0;
  virtual CKxlValue& getDirectory() = 0;
  virtual CKxlValue& getFile() = 0;
  virtual CKxlValue& getDataFrame() = 0;
};

class REQUESTPARSER_EXPORT CKxlWorkspaceElement : public CKxlElement<IKxlWorkspace> {
 public:
  explicit CKxlWorkspaceElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlWorkspace); }
  // 31 for a workspace without a name, except a MARDONWORKSPACE, which needs none.
  int read(const xercesc::DOMElement* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getElementText() override { return m_elementText; }
  CKxlValue& getKind() override { return m_kind; }
  // Made from the element's text when first asked for: a document costs kilobytes however
  // small it is, and a request may name thousands of workspaces. Any thread may ask.
  xercesc::DOMElement* getElementNode() override;
  CKxlValue& getName() override { return m_name; }
  CKxlValue& getGeoIndexDir() override { return m_geoIndexDir; }
  CKxlValue& getDirectory() override { return m_directory; }
  CKxlValue& getFile() override { return m_file; }
  CKxlValue& getDataFrame() override { return m_dataFrame; }
  bool isKrvWorkspace() const;

 protected:
  ~CKxlWorkspaceElement() override = default;

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_geoIndexDir{m_context.borrowFormatter()};
  CKxlValue m_directory{m_context.borrowFormatter()};
  CKxlValue m_file{m_context.borrowFormatter()};
  CKxlValue m_dataFrame{m_context.borrowFormatter()};
  CKxlValue m_kind{m_context.borrowFormatter()};
  CKxlValue m_elementText{m_context.borrowFormatter()};
  // Guards the copy, which the first getElementNode makes and a new read drops.
  std::mutex m_copyLock;
  DomDocumentPtr m_document;
};

// The names of the KRV workspaces of a workspace list, gathered once for all layers of a map:
// each layer asks whether its dataset's workspace is one, and a search of the list for each
// layer made a map of many layers and workspaces quadratic.
class REQUESTPARSER_EXPORT CKxlKrvWorkspaceNames : public IVemRefCnt {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // The names of the KRV workspaces of `workspaces` (CKxlWorkspaceElement objects; null
  // gives none).
  explicit CKxlKrvWorkspaceNames(CVemObjectList* workspaces);
  // Whether `name` is one of them, exactly, case counting.
  bool contains(const CVemUString& name) const;

 protected:
  ~CKxlKrvWorkspaceNames() override;

 private:
  std::unordered_set<std::u16string> m_names;
};

// Reads every child element of a WORKSPACES element as a workspace, in document order,
// adding each that reads to `list`; the first failing workspace's code ends the walk.
REQUESTPARSER_EXPORT int readWorkspaceList(const xercesc::DOMElement* workspaces, const CKxlParseContext* context,
                                           CVemObjectList* list);
// Appends "<WORKSPACES>", every workspace of `list` and "</WORKSPACES>"; nothing for an
// empty list.
REQUESTPARSER_EXPORT void appendWorkspaceList(CVemUString& out, CVemObjectList* list, CFormatter* formatter);
