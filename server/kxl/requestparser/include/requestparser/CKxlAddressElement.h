// The ADDRESS element of a geocoding request: one GCTAG element per address field,
// each with its field id and value.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlAddress : public IKxlObject {
 public:
  // The GCTAG element list with a reference for the caller.
  virtual CVemObjectList* getTags() = 0;
};

class REQUESTPARSER_EXPORT CKxlAddressElement : public CKxlElement<IKxlAddress> {
 public:
  explicit CKxlAddressElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlAddress); }
  // A failing GCTAG's code, else 75 when no GCTAG was read.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CVemObjectList* getTags() override { return m_tags.shareRef(); }

 protected:
  ~CKxlAddressElement() override = default;

 private:
  VemRef<CVemObjectList> m_tags{new CVemObjectList};
};
