// Factories of the elements that the command and map-configuration elements hold but
// whose classes live in their own source files: each creates the element for a DOM
// element over a parse context, hands it out and returns the result of its read.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemUString.h"
#include "requestparser/CKxlParseContext.h"
#include "requestparser/IKxlObject.h"
#include "requestparser/requestparser_export.h"

class IKxlLayer;
class IKxlMap;
class IKxlSymbol;

// Every factory sets `out` to the element it made (also when its read failed, so that
// the caller can keep it as partly read) or to null when it made none.
REQUESTPARSER_EXPORT int createMapElement(const kxl::Node* element, const CKxlParseContext* context, IKxlMap*& out);
REQUESTPARSER_EXPORT int createImageElement(const kxl::Node* element, const CKxlParseContext* context,
                                            IKxlObject*& out);
REQUESTPARSER_EXPORT int createZipElement(const kxl::Node* element, const CKxlParseContext* context, IKxlObject*& out);
// COORDSYS, FEATURECOORDSYS and FILTERCOORDSYS.
REQUESTPARSER_EXPORT int createCoordSysElement(const kxl::Node* element, const CKxlParseContext* context,
                                               IKxlObject*& out);
// QUERY and SPATIALQUERY; `fieldQualifier` is empty for layers, buffers and requests.
REQUESTPARSER_EXPORT int createQueryElement(const kxl::Node* element, const CVemUString& fieldQualifier,
                                            const CKxlParseContext* context, IKxlObject*& out);
// A renderer (CKxlRendererElements.h): an unknown tag is reported as a warning and gives
// KXL_RENDERER_UNKNOWN with `out` untouched; a renderer whose read fails is released and
// `out` set to null.
REQUESTPARSER_EXPORT int createRendererElement(const kxl::Node* element, IKxlObject*& out,
                                               const CVemUString& fieldQualifier, const CKxlParseContext* context);
// OBJECT, one drawing of an acetate layer (CKxlObjectElement).
REQUESTPARSER_EXPORT int createAcetateObjectElement(const kxl::Node* element, const CKxlParseContext* context,
                                                    IKxlObject*& out);
// EXTENSION of a layer, by its type attribute (ignoring case): "extract"
// (CKxlExtractExtension), "geocode" (CKxlGeocodeExtension), "storedquery"
// (CKxlStoredQueryExtension), any other kept as text (CKxlGenericExtension). Every one
// answers IKxlExtension. `fieldQualifier` is the table name that qualifies the layer's
// field names, empty when they are not qualified.
REQUESTPARSER_EXPORT int createLayerExtensionElement(const kxl::Node* element, const CVemUString& fieldQualifier,
                                                     const CKxlParseContext* context, IKxlObject*& out);
// POLYGON, POLYLINE, MULTIPOINT and ENVELOPE; any other tag makes nothing and gives 1.
class IKxlGeometryElement;
REQUESTPARSER_EXPORT int createGeometryElement(const kxl::Node* element, const CKxlParseContext* context,
                                               IKxlGeometryElement*& out);
// GCTAG, one address part of an ADDRESS.
REQUESTPARSER_EXPORT int createGcTagElement(const kxl::Node* element, const CKxlParseContext* context,
                                            IKxlObject*& out);
// LAYER and TARGETLAYER. Map configurations, GET_IMAGE and GET_EXTRACT read plain layers
// (0, 0); GET_FEATURES and GET_GEOCODE read theirs with an optional dataset (1, 0); a
// BUFFER reads its TARGETLAYER with (1, 1).
REQUESTPARSER_EXPORT int createLayerElement(const kxl::Node* element, int datasetOptional, int isTarget,
                                            const CKxlParseContext* context, IKxlLayer*& out);
// The symbol element of a symbol tag (matched ignoring case), read at once. On success
// `out` holds it with one reference for the caller; a failed read releases it and sets
// `out` to null; a tag that names no symbol gives KXL_SYMBOL_UNKNOWN and leaves `out`
// untouched. `fieldQualifier` qualifies the field names of the symbols that have any.
REQUESTPARSER_EXPORT int createSymbolElement(const kxl::Node* element, IKxlSymbol*& out,
                                             const CVemUString& fieldQualifier, const CKxlParseContext* context);
REQUESTPARSER_EXPORT int createSymbolElement(const kxl::Node* element, IKxlSymbol*& out,
                                             const CKxlParseContext* context);
// The request commands below REQUEST (GET_IMAGE, GET_FEATURES, ...), chosen by tag.
REQUESTPARSER_EXPORT int createRequestCommand(const kxl::Node* element, const CKxlParseContext* context,
                                              int allowRequestOutput, IKxlObject*& out);
