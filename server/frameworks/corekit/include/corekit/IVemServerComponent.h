// The interface every service component library implements, and the factory the
// container looks up by name after loading the library.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class IVemServerController;
class IVemComponentProperties;
class IVemRequestContext;
class IVemInterruptFlag;

class COREKIT_EXPORT IVemServerComponent : public IVemObject {
 public:
  // On the container thread, once, before the service thread starts; non-zero when ready.
  // Neither argument carries a reference: a component that keeps one adds its own.
  virtual int init(IVemServerController* controller, IVemComponentProperties* properties) = 0;
  // On the service thread, once per request: the component writes the whole response
  // through the context's writer and ends it. The result is ignored.
  virtual int processRequest(IVemRequestContext* context) = 0;
  // On the service thread before its first request; a component that keeps the flag adds a
  // reference. The result is ignored.
  virtual int threadStart(IVemInterruptFlag* interrupt) = 0;
  // On the service thread after its last request. The result is ignored.
  virtual int threadStop() = 0;

 protected:
  ~IVemServerComponent() override;
};

// The name and type of the factory every component library exports: a new component
// holding one reference for the caller, or null.
constexpr const char* VEM_COMPONENT_FACTORY_NAME = "createVEMServerComponent";
using VemComponentFactory = IVemServerComponent* (*)();
