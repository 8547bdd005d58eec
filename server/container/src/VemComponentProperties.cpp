// The parameters of one component configuration file.
#include "requestbroker/VemComponentProperties.h"

namespace requestbroker {

VemComponentProperties::VemComponentProperties(const CVemString& componentType) : m_componentType(componentType) {}

void VemComponentProperties::addParameter(const CVemUString& name, const CVemUString& value) {
  m_parameters.add(name, value);
}

int VemComponentProperties::getParameter(int index, CVemUString& name, CVemUString& value) {
  return m_parameters.at(index, name, value) ? 1 : 0;
}

// Exact comparison: parameter names are the component's own keys, letter case included.
int VemComponentProperties::getValue(const CVemUString& name, CVemUString& value) {
  return m_parameters.find(name, value) ? 1 : 0;
}

}  // namespace requestbroker
