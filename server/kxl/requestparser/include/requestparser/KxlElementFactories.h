// Factories of the elements that the command and map-configuration elements hold but
// whose classes live in their own source files: each creates the element for a DOM
// element over a parse context, hands it out and returns the result of its read.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include "corekit/CVemUString.h"
#include "requestparser/CKxlParseContext.h"
#include "requestparser/IKxlObject.h"

// Every factory sets `out` to the element it made (also when its read failed, so that
// the caller can keep it as partly read) or to null when it made none.
int createMapElement(const xercesc::DOMElement* element, const CKxlParseContext* context, IKxlObject*& out);
int createImageElement(const xercesc::DOMElement* element, const CKxlParseContext* context, IKxlObject*& out);
int createZipElement(const xercesc::DOMElement* element, const CKxlParseContext* context, IKxlObject*& out);
// COORDSYS, FEATURECOORDSYS and FILTERCOORDSYS.
int createCoordSysElement(const xercesc::DOMElement* element, const CKxlParseContext* context, IKxlObject*& out);
// QUERY and SPATIALQUERY; `fieldQualifier` is empty for layers, buffers and requests.
int createQueryElement(const xercesc::DOMElement* element, const CVemUString& fieldQualifier,
                       const CKxlParseContext* context, IKxlObject*& out);
int createRendererElement(const xercesc::DOMElement* element, IKxlObject*& out, const CVemUString& fieldQualifier,
                          const CKxlParseContext* context);
// The request commands below REQUEST (GET_IMAGE, GET_FEATURES, ...), chosen by tag.
int createRequestCommand(const xercesc::DOMElement* element, const CKxlParseContext* context,
                         int allowRequestOutput, IKxlObject*& out);

// A factory whose element class this build does not have returns KXL_FAILURE and notes
// the element's tag for the parsing thread, so that the failure text can name it.
// takeUnbuiltElement hands out the noted tag (false when none) and clears it.
int reportUnbuiltElement(const xercesc::DOMElement* element);
bool takeUnbuiltElement(CVemUString& tag);
