// The factory of the request commands below REQUEST: the command element for the
// command's tag, stored for the parser and read at once.
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlMapRequests.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

namespace {

// Hands `command` to the caller before reading it, so that a command whose read fails
// stays the parser's command.
template <class T>
int readCommand(T* command, const kxl::Node* element, IKxlObject*& out) {
  out = command;
  if (!command) return KXL_FAILURE;  // out of memory
  return command->read(element);
}

}  // namespace

int createRequestCommand(const kxl::Node* element, const CKxlParseContext* context, int allowRequestOutput,
                         IKxlObject*& out) {
  out = nullptr;
  if (tagIs(element, "GET_SERVICE_INFO")) return readCommand(new CKxlGetServiceInfoElement(context), element, out);
  if (tagIs(element, "GET_IMAGE"))
    return readCommand(new CKxlGetImageElement(context, allowRequestOutput), element, out);
  if (tagIs(element, "GET_LAYOUT"))
    return readCommand(new CKxlGetLayoutElement(context, allowRequestOutput), element, out);
  if (tagIs(element, "GET_RASTER_INFO")) return readCommand(new CKxlGetRasterInfoElement(context), element, out);
  if (tagIs(element, "GET_FEATURES")) return readCommand(new CKxlGetFeaturesElement(context), element, out);
  if (tagIs(element, "GET_GEOCODE")) return readCommand(new CKxlGetGeocodeElement(context), element, out);
  if (tagIs(element, "GET_EXTRACT"))
    return readCommand(new CKxlGetExtractElement(context, allowRequestOutput), element, out);
  if (tagIs(element, "GET_PROJECT")) return readCommand(new CKxlGetProjectElement(context), element, out);
  return KXL_REQUEST_UNKNOWNCOMMAND;
}
