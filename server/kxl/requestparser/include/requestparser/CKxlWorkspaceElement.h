// A workspace element: any child of WORKSPACES (KRVWORKSPACE, MARDONWORKSPACE, ...), its
// tag naming the kind of data source. It keeps a copy of its XML node for the data-source
// library, which reads its own attributes from it, and writes itself back as given.
#pragma once
#include "requestparser/KxlDocument.h"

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
  // The copy of the element (with all it holds); it lives as long as the workspace element.
  // The workspaces of one WORKSPACES element keep their copies in one document they share
  // (its root holds them in document order), made when the first of them is asked for; a
  // workspace read on its own has a document of its own, whose root the copy is.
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
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getElementText() override { return m_elementText; }
  CKxlValue& getKind() override { return m_kind; }
  xercesc::DOMElement* getElementNode() override {
    return m_sharedCopies ? m_sharedCopies->domCopy(m_copyIndex) : m_elementNode;
  }
  // The copies the next read keeps the element's node in, shared with other workspaces (held
  // with a reference; null: a document of its own, made as the element is read).
  void shareNodeCopies(CKxlNodeCopies* copies) { m_sharedCopies.assignShared(copies); }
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
  VemRef<CKxlNodeCopies> m_sharedCopies;
  size_t m_copyIndex = 0;
  DomDocumentPtr m_document;
  xercesc::DOMElement* m_elementNode = nullptr;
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
REQUESTPARSER_EXPORT int readWorkspaceList(const kxl::Node* workspaces, const CKxlParseContext* context,
                                           CVemObjectList* list);
// Appends "<WORKSPACES>", every workspace of `list` and "</WORKSPACES>"; nothing for an
// empty list.
REQUESTPARSER_EXPORT void appendWorkspaceList(CVemUString& out, CVemObjectList* list, CFormatter* formatter);
