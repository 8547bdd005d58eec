// The list of live systems: a doubly linked list of nodes from vemMalloc, in creation order.
#include "coordsys/VemCoordSysList.h"

#include <cstring>

#include "CoordSysLock.h"
#include "DebugDumps.h"
#include "DebugSwitches.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemThreads.h"

namespace {

struct Node {
  Node* previous;
  Node* next;
  CVemCoordSys* system;
};

Node* gFirst = nullptr;
Node* gLast = nullptr;

bool traced() { return coordsys::csysDebugFlags().cartomathcoordsys; }

bool sameSystem(const CVemCoordSys* a, const CVemCoordSys* b) {
  if (a->getCartomath_CoordSysID() > 0 && b->getCartomath_CoordSysID() > 0)
    return a->getCartomath_CoordSysID() == b->getCartomath_CoordSysID();
  const CVemString& textA = a->getCartomath_CoordSysStr();
  const CVemString& textB = b->getCartomath_CoordSysStr();
  return textA.length() > 0 && textB.length() > 0 && std::strcmp(textA, textB) == 0;
}

}  // namespace

void addCoordSysToList(CVemCoordSys* system) {
  if (!system) return;
  VemLock lock(coordsys::coordSysLock());
  Node* node = static_cast<Node*>(vemMalloc(sizeof(Node)));
  if (!node) return;
  node->previous = gLast;
  node->next = nullptr;
  node->system = system;
  if (gLast)
    gLast->next = node;
  else
    gFirst = node;
  gLast = node;
}

void delCoordSysFromList(CVemCoordSys* system) {
  if (!system) return;
  VemLock lock(coordsys::coordSysLock());
  if (traced())
    printFmt(kDumpLevel, "==>delCoordSysFromList - looking for %08d, pointer %p ", system->getID(),
             static_cast<void*>(system));
  for (Node* node = gFirst; node; node = node->next) {
    if (node->system != system) continue;
    if (traced())
      printFmt(kDumpLevel, "==>delCoordSysFromList %08d found, pointer %p", system->getID(),
               static_cast<void*>(system));
    if (node->previous)
      node->previous->next = node->next;
    else
      gFirst = node->next;
    if (node->next)
      node->next->previous = node->previous;
    else
      gLast = node->previous;
    vemDelete(node);
    return;
  }
}

CVemCoordSys* findMatchingCoordSys(CVemCoordSys* system) {
  if (!system) return nullptr;
  VemLock lock(coordsys::coordSysLock());
  if (traced())
    printFmt(kDumpLevel, "==>findMatchingCoordSys - looking for %08d, pointer %p ", system->getID(),
             static_cast<void*>(system));
  for (Node* node = gFirst; node; node = node->next) {
    CVemCoordSys* candidate = node->system;
    if (candidate == system || !sameSystem(system, candidate)) continue;
    if (traced())
      printFmt(kDumpLevel, "==>findMatchingCoordSys - found %08d, pointer %p ", candidate->getID(),
               static_cast<void*>(candidate));
    candidate->addRef();
    return candidate;
  }
  return nullptr;
}

void dumpOutstandingCoordSys() {
  if (!traced()) return;
  VemLock lock(coordsys::coordSysLock());
  for (Node* node = gFirst; node;) {
    Node* next = node->next;
    printFmt(kDumpLevel, "==>Coordsys %08d Exists (%d)", node->system->getID(), node->system->getRef());
    vemDelete(node);
    node = next;
  }
  gFirst = gLast = nullptr;
}
