// The factories of elements whose classes this build does not have yet (the map and
// layer elements): each fails with KXL_FAILURE and notes the element's tag, so that a
// document holding one is refused with a text naming that element, never half-read.
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

namespace {

// Element reads return codes only; the tag of an element that could not be built
// travels beside the code on the thread that parses (one parse runs on one thread).
thread_local CVemUString t_unbuiltTag;
thread_local bool t_haveUnbuiltTag = false;

}  // namespace

int reportUnbuiltElement(const xercesc::DOMElement* element) {
  t_unbuiltTag = element ? CVemUString(element->getTagName()) : CVemUString();
  t_haveUnbuiltTag = true;
  return KXL_FAILURE;
}

bool takeUnbuiltElement(CVemUString& tag) {
  if (!t_haveUnbuiltTag) return false;
  tag = t_unbuiltTag;
  t_unbuiltTag.remove();
  t_haveUnbuiltTag = false;
  return true;
}

int createMapElement(const xercesc::DOMElement* element, const CKxlParseContext*, IKxlObject*& out) {
  out = nullptr;
  return reportUnbuiltElement(element);
}

int createLayerElement(const xercesc::DOMElement* element, int, int, const CKxlParseContext*, IKxlObject*& out) {
  out = nullptr;
  return reportUnbuiltElement(element);
}
