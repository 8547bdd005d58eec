// unqualifiedField: "OWNER.TABLE.NAME" becomes "NAME".
#include "UnqualifiedField.h"

#include "dataobjects/CVemFieldImpl.h"

IVemField* dataobjects::unqualifiedField(const IVemField* field) {
  if (!field) return nullptr;
  const CVemUString& name = field->getName();
  const int32_t dot = name.lastIndexOf(static_cast<UChar>(u'.'));
  const CVemUString shortName(dot < 0 ? name : CVemUString(icu::UnicodeString(name, dot + 1)));
  return new CVemFieldImpl(shortName, static_cast<long>(field->getDisplaySize()),
                           static_cast<short>(field->getPrecision()), field->getType());
}
