// An EXTENSION of a type this parser does not read itself (such as "metadata"): kept as
// its XML text and written back unchanged.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/IKxlExtension.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlGenericExtension : public IKxlExtension {
 public:
  // A blank followed by the XML text of the whole EXTENSION element.
  virtual const CVemUString& getText() = 0;
};

class REQUESTPARSER_EXPORT CKxlGenericExtension : public CKxlElement<IKxlGenericExtension> {
 public:
  explicit CKxlGenericExtension(const CKxlParseContext* context) : CKxlElement(context) {}
  // 24, 9000, 9088 and 9098.
  void* queryInterface(long id) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getType() override { return &m_type; }
  const CVemUString& getText() override { return m_text; }
  // 53 without type, else 1.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_type{m_context.borrowFormatter()};
  CVemUString m_text;
};
