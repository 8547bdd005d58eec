// The parameters of one component configuration file.
#include "requestbroker/VemComponentProperties.h"

namespace requestbroker {

VemComponentProperties::VemComponentProperties(const CVemString& componentType) : m_componentType(componentType) {}

void VemComponentProperties::addParameter(const CVemUString& name, const CVemUString& value) {
  m_names.push_back(name);
  m_values.push_back(value);
}

int VemComponentProperties::getParameter(int index, CVemUString& name, CVemUString& value) {
  if (index < 0 || index >= getCount()) return 0;
  name = m_names[static_cast<size_t>(index)];
  value = m_values[static_cast<size_t>(index)];
  return 1;
}

// Exact comparison: parameter names are the component's own keys, letter case included.
int VemComponentProperties::getValue(const CVemUString& name, CVemUString& value) {
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (static_cast<const icu::UnicodeString&>(m_names[i]) == name) {
      value = m_values[i];
      return 1;
    }
  }
  return 0;
}

}  // namespace requestbroker
