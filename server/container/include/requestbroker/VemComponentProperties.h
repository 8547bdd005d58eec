// The parameters of one component configuration file, handed to every instance of that
// component type and version.
#pragma once
#include <vector>

#include "corekit/IVemComponentProperties.h"
#include "corekit/VemRefCount.h"

namespace requestbroker {

class VemComponentProperties final : public IVemComponentProperties {
  VEM_REFCOUNT_IMPL
 public:
  explicit VemComponentProperties(const CVemString& componentType);

  // Appends a parameter in file order; a repeated name stays a separate entry.
  void addParameter(const CVemUString& name, const CVemUString& value);

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int getCount() override { return static_cast<int>(m_names.size()); }
  const CVemString* getComponentType() override { return &m_componentType; }
  int getParameter(int index, CVemUString& name, CVemUString& value) override;
  int getValue(const CVemUString& name, CVemUString& value) override;

 private:
  ~VemComponentProperties() override = default;
  const CVemString m_componentType;
  std::vector<CVemUString> m_names;
  std::vector<CVemUString> m_values;
};

}  // namespace requestbroker
