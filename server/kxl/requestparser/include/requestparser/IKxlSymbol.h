// The interface that every symbol element answers: the drawing style of a renderer
// entry or an acetate object, read from one symbol tag of a map configuration.
#pragma once
#include "requestparser/IKxlObject.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlSymbol : public IKxlObject {
 public:
  // The interface id of the symbol's class (9038-9052 or 9060).
  virtual long getSymbolType() = 0;
  // Removes the table qualifier from the symbol's field-name values; symbols without
  // field names do nothing.
  virtual void unqualifyFieldNames() = 0;
  // As appendKxl; the raster symbols write their "image" attribute only when
  // `includeImage` is not 0, every other symbol ignores the flag.
  virtual void toString2(CVemUString& out, int includeImage, CFormatter* formatter) = 0;
};
