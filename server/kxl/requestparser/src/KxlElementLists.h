// The child elements that an element keeps in a CVemObjectList: keeping the ones that
// read, and writing them.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlObject.h"
#include "requestparser/KxlResultCodes.h"

// Adds `element`, just made and read with the code `result`, to `list` when the read
// succeeded, and gives `result`. An element missing after a read that succeeded means
// memory ran out (KXL_FAILURE).
template <class T>
int keepWhenRead(int result, const VemRef<T>& element, CVemObjectList* list) {
  if (result != KXL_SUCCESS) return result;
  if (!element) return KXL_FAILURE;  // out of memory
  list->add(element.get());
  return KXL_SUCCESS;
}

// Reads `child` into `element` (a new element; null when memory ran out) and adds it to
// `list` when the read succeeds; gives the read's code.
template <class T>
int readIntoList(VemRef<T> element, const kxl::Node* child, CVemObjectList* list) {
  if (!element) return KXL_FAILURE;  // out of memory
  return keepWhenRead(element->read(child), element, list);
}

// Appends the KXML text of every element of `list` (IKxlObject elements) in list order.
void appendKxlList(CVemUString& out, CVemObjectList* list, CFormatter* formatter);
