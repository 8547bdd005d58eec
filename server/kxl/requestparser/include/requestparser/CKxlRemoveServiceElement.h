// The REMOVESERVICE command below ADMIN: the name of the service to remove.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlCommandElement.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlRemoveService : public IKxlCommand {
 public:
  virtual CKxlValue& getName() = 0;
};

class REQUESTPARSER_EXPORT CKxlRemoveServiceElement : public CKxlCommandElement<IKxlRemoveService> {
 public:
  explicit CKxlRemoveServiceElement(const CKxlParseContext* context)
      : CKxlCommandElement(context, IID_IKxlRemoveService, false) {}
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getName() override { return m_name; }
  // 6 without a name.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
};
