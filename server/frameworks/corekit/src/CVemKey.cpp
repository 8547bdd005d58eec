// CVemKey: text keys hash and compare exactly; number keys by value.
#include "corekit/CVemKey.h"

CVemKey::CVemKey() = default;

CVemKey::CVemKey(const CVemUString& text) : m_text(text) {}

CVemKey::CVemKey(long number) : m_isNumber(1), m_number(number) {}

void* CVemKey::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IVemKey) return nullptr;
  addRef();
  return static_cast<IVemKey*>(this);
}

int CVemKey::compare(IVemKey* other) {
  const CVemKey* key = dynamic_cast<const CVemKey*>(other);
  if (!key) return 1;
  if (key->m_isNumber) {
    if (m_number == key->m_number) return 0;
    return m_number < key->m_number ? 1 : -1;
  }
  return m_text.compare(key->m_text);
}

unsigned long CVemKey::hash() {
  if (m_isNumber) return static_cast<unsigned long>(m_number);
  return static_cast<unsigned long>(static_cast<uint32_t>(m_text.hashCode()));
}
