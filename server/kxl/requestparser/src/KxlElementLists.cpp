// Writing the child elements of an element's list.
#include "KxlElementLists.h"

void appendKxlList(CVemUString& out, CVemObjectList* list, CFormatter* formatter) {
  for (CVemPosition* pos = list ? list->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(list->getNext(pos));
    static_cast<IKxlObject*>(object.get())->appendKxl(out, formatter);
  }
}
