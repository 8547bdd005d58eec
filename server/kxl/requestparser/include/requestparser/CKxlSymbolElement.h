// The implementation base of the symbol elements: the symbol interface ids, the
// default field-name and flagged-writer operations, and a writer of one attribute for
// the elements that write one without an attribute table.
#pragma once
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementIds.h"

// Appends ` name="text"` when `value` is set (doubles formatted anew with `formatter`,
// every other kind as read); the text is XML-escaped so that it reads back as it was.
REQUESTPARSER_EXPORT void appendSetValue(CVemUString& out, const UChar* name, CKxlValue& value, CFormatter* formatter);

// `Interface` derives from IKxlSymbol; `OwnId` is the class's own interface id.
template <class Interface, long OwnId>
class CKxlSymbolElement : public CKxlElement<Interface> {
 public:
  void* queryInterface(long id) override {
    if (id != IID_IKxlSymbol && id != OwnId) return CKxlElement<Interface>::queryInterface(id);
    this->addRef();
    return static_cast<Interface*>(this);
  }
  long getSymbolType() override { return OwnId; }
  void unqualifyFieldNames() override {}
  void toString2(CVemUString& out, int, CFormatter* formatter) override { this->appendKxl(out, formatter); }

 protected:
  explicit CKxlSymbolElement(const CKxlParseContext* context) : CKxlElement<Interface>(context) {}
};
