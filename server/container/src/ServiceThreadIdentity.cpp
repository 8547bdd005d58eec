// The identity of service threads.
#include "requestbroker/ServiceThreadIdentity.h"

namespace requestbroker {
namespace {

thread_local const ServiceThreadIdentity* t_identity = nullptr;

}  // namespace

const ServiceThreadIdentity* currentServiceThread() { return t_identity; }

ServiceThreadScope::ServiceThreadScope(const ServiceThreadIdentity& identity) { t_identity = &identity; }

ServiceThreadScope::~ServiceThreadScope() { t_identity = nullptr; }

}  // namespace requestbroker
