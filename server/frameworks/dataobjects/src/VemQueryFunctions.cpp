// mergeSubfields and the filter count.
#include "dataobjects/VemQueryFunctions.h"

#include "corekit/CVemUStringArray.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemSpatialFilter.h"

namespace {

const CVemUString kAllFields("#ALL#");

bool meansAllFields(const CVemUStringArray& names) {
  return names.getCount() == 0 || (names.getCount() == 1 && names.get(0).isEqualTo(kAllFields));
}

}  // namespace

CVemUString mergeSubfields(const CVemUString& first, const CVemUString& second) {
  CVemUStringArray firstNames, secondNames;
  first.parse(static_cast<UChar>(u' '), firstNames);
  second.parse(static_cast<UChar>(u' '), secondNames);
  if (meansAllFields(firstNames)) return second;
  if (meansAllFields(secondNames)) return first;
  CVemUString merged;
  for (int i = 0; i < firstNames.getCount(); ++i) {
    const CVemUString& name = firstNames.get(i);
    if (secondNames.find(name) < 0) continue;
    merged.append(name);
    merged.append(static_cast<UChar>(u' '));
  }
  return merged;
}

int count(IVemSpatialFilterEnum& filters) {
  int n = 0;
  for (VemRef<IVemSpatialFilter> filter(filters.next()); filter; filter.reset(filters.next())) ++n;
  filters.reset();
  return n;
}
