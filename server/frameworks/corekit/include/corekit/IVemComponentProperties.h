// The settings of one service component type that the container read from the
// component's configuration file and hands to every instance it starts.
#pragma once
#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemComponentProperties : public IVemObject {
 public:
  // The number of parameters; duplicate names count once each.
  virtual int getCount() = 0;
  // The component type text, valid while the object lives.
  virtual const CVemString* getComponentType() = 0;
  // The pair at `index` into the outputs and 1; 0 with the outputs untouched when out of range.
  virtual int getParameter(int index, CVemUString& name, CVemUString& value) = 0;
  // The value of the first parameter named exactly `name` (letter case counts) and 1; else 0.
  virtual int getValue(const CVemUString& name, CVemUString& value) = 0;

 protected:
  ~IVemComponentProperties() override;
};
