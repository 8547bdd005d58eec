// Writing the child elements that an element keeps in a CVemObjectList.
#pragma once
#include "corekit/CVemObjectList.h"
#include "requestparser/IKxlObject.h"

// Appends the KXML text of every element of `list` (IKxlObject elements) in list order.
void appendKxlList(CVemUString& out, CVemObjectList* list, CFormatter* formatter);
