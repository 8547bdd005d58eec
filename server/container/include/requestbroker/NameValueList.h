// An ordered list of name-value pairs, read by index or by exact name: the parameters of a
// component file and the properties of a request.
#pragma once
#include <vector>

#include "corekit/CVemUString.h"

namespace requestbroker {

class NameValueList {
 public:
  // Appends a pair; a repeated name stays a separate entry, after the earlier one.
  void add(const CVemUString& name, const CVemUString& value);
  void clear() { m_entries.clear(); }
  int count() const { return static_cast<int>(m_entries.size()); }
  // The pair at `index`; false, with both outputs left as they were, when out of range.
  bool at(int index, CVemUString& name, CVemUString& value) const;
  // The value of the first pair named exactly `name`: a name that differs only in letter case
  // is another name. False, with `value` left as it was, when there is none.
  bool find(const CVemUString& name, CVemUString& value) const;

 private:
  struct Entry {
    CVemUString name;
    CVemUString value;
  };
  std::vector<Entry> m_entries;
};

}  // namespace requestbroker
