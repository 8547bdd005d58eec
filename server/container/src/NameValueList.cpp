// An ordered list of name-value pairs.
#include "requestbroker/NameValueList.h"

namespace requestbroker {

void NameValueList::add(const CVemUString& name, const CVemUString& value) { m_entries.push_back(Entry{name, value}); }

bool NameValueList::at(int index, CVemUString& name, CVemUString& value) const {
  if (index < 0 || index >= count()) return false;
  const Entry& entry = m_entries[static_cast<size_t>(index)];
  name = entry.name;
  value = entry.value;
  return true;
}

// The comparison is of the UTF-16 units, so letter case counts.
bool NameValueList::find(const CVemUString& name, CVemUString& value) const {
  for (const Entry& entry : m_entries) {
    if (static_cast<const icu::UnicodeString&>(entry.name) == name) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace requestbroker
