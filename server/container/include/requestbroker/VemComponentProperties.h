// The parameters of one component configuration file, handed to every instance of that
// component type and version.
#pragma once
#include "corekit/IVemComponentProperties.h"
#include "corekit/VemRefCount.h"
#include "requestbroker/NameValueList.h"

namespace requestbroker {

class VemComponentProperties final : public IVemComponentProperties {
  VEM_REFCOUNT_IMPL
 public:
  explicit VemComponentProperties(const CVemString& componentType);

  // Appends a parameter in file order; a repeated name stays a separate entry.
  void addParameter(const CVemUString& name, const CVemUString& value);

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int getCount() override { return m_parameters.count(); }
  const CVemString* getComponentType() override { return &m_componentType; }
  int getParameter(int index, CVemUString& name, CVemUString& value) override;
  int getValue(const CVemUString& name, CVemUString& value) override;

 private:
  ~VemComponentProperties() override = default;
  const CVemString m_componentType;
  NameValueList m_parameters;
};

}  // namespace requestbroker
