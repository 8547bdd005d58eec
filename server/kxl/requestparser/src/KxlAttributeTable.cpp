// Reading and writing one attribute of a table, and the catalogue of every table.
#include "KxlAttributeTable.h"

#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"

namespace kxl {

bool readValue(const kxl::Node* element, const UChar* name, CKxlValue& value, long type, unsigned flags,
               const CVemUString& fieldPrefix) {
  readAttribute(element, name, value, type);
  if ((flags & kQualified) && value.isValid() && !fieldPrefix.isEmpty()) value.qualifyNames(fieldPrefix);
  return value.isValid();
}

bool symbolSizeAllowed(const CKxlValue& value) {
  if (value.getType() != KXL_TYPE_PAIR) return countAllowed(value, kSymbolSizeRange);
  double x = 0, y = 0;
  value.getPair(x, y);
  return x >= kSymbolSizeRange.lowest && x <= kSymbolSizeRange.highest && y >= kSymbolSizeRange.lowest &&
         y <= kSymbolSizeRange.highest;
}

void appendValue(CVemUString& out, const UChar* name, CKxlValue& value, unsigned flags, CFormatter* formatter) {
  if (flags & kNeverWritten) return;
  if (!value.isValid()) {
    if (flags & kWrittenWhenUnset) appendKxlAttribute(out, name, CVemUString());
    return;
  }
  appendKxlAttribute(out, name, (flags & kWrittenAsRead) ? value.getString() : value.getText(formatter));
}

std::vector<ElementAttributes> attributeTables() {
  std::vector<ElementAttributes> tables;
  addMarkerSymbolAttributes(tables);
  addLineFillSymbolAttributes(tables);
  addTextSymbolAttributes(tables);
  addValueClassAttributes(tables);
  addRendererAttributes(tables);
  addFeatureRequestAttributes(tables);
  addMapRequestAttributes(tables);
  return tables;
}

}  // namespace kxl
