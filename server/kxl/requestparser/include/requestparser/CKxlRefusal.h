// What an element of a request refused and why: shared by every parse context copied from the
// parser's, so that the parser's failure message can name the refused text.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT CKxlRefusal : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CKxlRefusal() = default;

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // Keeps the refused attribute's name, its text and the reason.
  void set(const CVemUString& attribute, const CVemUString& text, const CVemUString& reason);
  const CVemUString& getAttribute() const { return m_attribute; }
  const CVemUString& getText() const { return m_text; }
  const CVemUString& getReason() const { return m_reason; }

 protected:
  ~CKxlRefusal() override = default;

 private:
  CVemUString m_attribute;
  CVemUString m_text;
  CVemUString m_reason;
};
