// The GCTAG element of a geocode request's ADDRESS: one address part by its id.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlGCTag : public IKxlObject {
 public:
  virtual CKxlValue* getId() = 0;
  virtual CKxlValue* getValue() = 0;
};

class REQUESTPARSER_EXPORT CKxlGCTag : public CKxlElement<IKxlGCTag> {
 public:
  explicit CKxlGCTag(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlGCTag); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getId() override { return &m_id; }
  CKxlValue* getValue() override { return &m_value; }
  // 73 without id, else 1 (an absent value is accepted).
  int read(const kxl::Node* element);

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_value{m_context.borrowFormatter()};
};
