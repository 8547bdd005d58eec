// The exports of a data-source library, as the server container looks them up by their
// undecorated names: the workspace factory every data source has, and the optional
// initialisation the container runs once per data-workspace definition.
#pragma once
#include <xercesc/util/XercesDefs.hpp>

class CVemUString;
class IVemWorkspace;

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

constexpr const char* VEM_CREATE_DATA_WORKSPACE_NAME = "createDataWorkspace";
constexpr const char* VEM_INIT_DATASOURCE_NAME = "initDatasource";

extern "C" {
// The workspace the element describes, with one reference for the caller; null when the
// element describes none the data source can open.
using VemCreateDataWorkspaceFn = IVemWorkspace* (*)(xercesc::DOMElement* element);
// Called with the path of the definition file that names the library; the result is not used.
using VemInitDatasourceFn = int (*)(CVemUString& definitionFile);
}
