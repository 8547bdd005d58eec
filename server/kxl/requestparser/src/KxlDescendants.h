// The elements below an element that carry one tag name, as the DOM's getElementsByTagName
// lists them, found by one walk of the subtree. The DOM keeps each list it makes in a table of
// the document that has a fixed number of buckets and is searched for every list asked, so a
// request of many geometries made reading quadratic.
#pragma once
#include "requestparser/KxlDocument.h"

#include <vector>

// The elements below `root` (not `root` itself) whose tag is exactly `tag`, case counting, in
// document order; the subtree is walked without recursion.
std::vector<const kxl::Node*> descendantsNamed(const kxl::Node* root, const XMLCh* tag);
