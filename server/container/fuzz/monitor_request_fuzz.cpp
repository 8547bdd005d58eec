// Fuzz target: arbitrary bytes parsed as a request of the monitor, and the error answer
// built from what the parse left, as the monitor loop does.
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>

#include "requestbroker/MonitorLoop.h"
#include "requestbroker/MonitorRequest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One request object over several inputs, as the loop keeps one for its whole life.
  static requestbroker::MonitorRequest request;
  if (size > (1u << 20)) return 0;
  if (!request.parse(reinterpret_cast<const char*>(data), size))
    requestbroker::monitorErrorAnswer("1", request.errorText());
  else if (request.kind() == requestbroker::MonitorRequest::kLinkContainer)
    requestbroker::monitorErrorAnswer(request.port(), request.host() + request.mode() + request.singleThreaded());
  return 0;
}
