// What the message sink learns of the calling thread: the component type and version of
// the service instance whose thread it is, and that instance's response writer. Each
// service thread sets its own, so finding it takes no lock.
#pragma once
#include "corekit/CVemUString.h"

namespace requestbroker {

class VemResponseWriter;

struct ServiceThreadIdentity {
  CVemUString type;
  CVemUString version;
  // The writer of the thread's request context; used on that thread only.
  VemResponseWriter* writer = nullptr;
};

// The identity of the calling thread, or null on a thread that is no service thread.
const ServiceThreadIdentity* currentServiceThread();

// Makes `identity` the calling thread's for the life of the scope.
class ServiceThreadScope {
 public:
  explicit ServiceThreadScope(const ServiceThreadIdentity& identity);
  ~ServiceThreadScope();
  ServiceThreadScope(const ServiceThreadScope&) = delete;
  ServiceThreadScope& operator=(const ServiceThreadScope&) = delete;
};

}  // namespace requestbroker
