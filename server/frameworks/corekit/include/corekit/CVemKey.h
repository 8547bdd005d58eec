// A dictionary key that is either a text (compared exactly) or a number.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemHashTable.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT CVemKey : public IVemKey {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemKey();
  explicit CVemKey(const CVemUString& text);
  explicit CVemKey(long number);

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  int compare(IVemKey* other) override;
  unsigned long hash() override;
  // 0 for a text key, 1 for a number key.
  int kind() const { return m_isNumber; }

  const CVemUString& text() const { return m_text; }
  long number() const { return m_number; }

 protected:
  ~CVemKey() override = default;

 private:
  int m_isNumber = 0;
  CVemUString m_text;
  long m_number = 0;
};
