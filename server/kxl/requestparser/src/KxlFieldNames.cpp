// Qualifying field names with a table prefix.
#include "KxlFieldNames.h"

CVemUString prefixFieldName(const CVemUString& prefix, const CVemUString& name) {
  CVemUString qualified(prefix);
  qualified.append(u'.');
  if (name.length() > qualified.length() && name.isEqualTo(0, qualified.length(), qualified)) return name;
  qualified.append(name);
  return qualified;
}
