// createLayerExtensionElement: the EXTENSION class a layer creates for the extension's
// type (extract, geocode, stored query, any other kept as text).
#include "requestparser/CKxlExtractExtension.h"
#include "requestparser/CKxlGenericExtension.h"
#include "requestparser/CKxlGeocodeExtension.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

namespace {

template <class T>
int makeAndRead(T* extension, const kxl::Node* element, IKxlObject*& out) {
  out = extension;
  return extension ? extension->read(element) : KXL_FAILURE;  // null: out of memory
}

}  // namespace

int createLayerExtensionElement(const kxl::Node* element, const CVemUString& fieldQualifier,
                                const CKxlParseContext* context, IKxlObject*& out) {
  const CVemUString type(element->getAttribute(u"type"));
  if (type.isEqualTo(CVemUString("extract")))
    return makeAndRead(new CKxlExtractExtension(context, fieldQualifier), element, out);
  if (type.isEqualTo(CVemUString("geocode"))) return makeAndRead(new CKxlGeocodeExtension(context), element, out);
  if (type.isEqualTo(CVemUString("storedquery")))
    return makeAndRead(new CKxlStoredQueryExtension(context, fieldQualifier), element, out);
  return makeAndRead(new CKxlGenericExtension(context), element, out);
}
