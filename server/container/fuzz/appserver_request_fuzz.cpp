// Fuzz target: arbitrary bytes parsed as a request of the application server, and the
// fields the container thread reads of what the parse left.
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "requestbroker/AppServerRequest.h"
#include "requestbroker/BrokerText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One request object over several inputs, as the container thread keeps one.
  static requestbroker::AppServerRequest request;
  if (size > (1u << 20)) return 0;
  request.parse(reinterpret_cast<const char*>(data), size);
  // Every field is read and escaped as an answer or a log line would take it.
  for (const requestbroker::AppServerRequest::Item& item : request.items()) {
    requestbroker::xmlEscaped(item.type + item.version + item.serviceGroup + item.exe + item.mode + item.id);
    std::atoi(item.numThreads.c_str());
  }
  requestbroker::xmlEscaped(request.errorText());
  return 0;
}
