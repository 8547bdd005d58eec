// Writing the attributes of an element that are set, in a fixed order: each either
// formatted anew with the writer's formatter or as the text the document gave.
#pragma once
#include <initializer_list>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "requestparser/CKxlValue.h"

struct KxlAttribute {
  const UChar* name;
  CKxlValue& value;
  // Written as given (string values, texts kept as they came) rather than formatted.
  bool storedText = false;
};

// Appends ` name="text"` for every attribute whose value is set, in list order.
void appendSetAttributes(CVemUString& out, std::initializer_list<KxlAttribute> attributes, CFormatter* formatter);
