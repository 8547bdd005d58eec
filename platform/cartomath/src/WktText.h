// Small readings and trims of WKT texts that PROJ wrote: names of nodes, dropped and collapsed nodes.
#pragma once

#include <initializer_list>
#include <string>

namespace cartomath {

// The first quoted text of the root node (the object's name), or "" when the text is no WKT.
std::string wktRootName(const std::string& wkt);

// The first quoted text of the first direct child node of the root with this keyword, or "".
std::string wktChildName(const std::string& wkt, const char* keyword);

// The text without the direct child nodes of the root that have one of these keywords.
std::string wktWithoutChildren(const std::string& wkt, std::initializer_list<const char*> keywords);

// Every ENSEMBLE node replaced by a DATUM node of the ensemble's name (without its " ensemble"
// suffix) and ellipsoid: the form PROJ reads as the ensemble's datum.
std::string wktEnsemblesAsDatums(const std::string& wkt);

}  // namespace cartomath
