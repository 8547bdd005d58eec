// A text attribute held twice: as read, for the map service, and XML-escaped as read,
// so that writing it back needs no escaping of its own and gives the text it came as.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/requestparser_export.h"

struct REQUESTPARSER_EXPORT CKxlEscapedText {
  explicit CKxlEscapedText(CFormatter* formatter) : text(formatter), escaped(formatter) {}
  // Reads attribute `name` both ways; both stay unset when it is absent.
  void read(const xercesc::DOMElement* element, const XMLCh* name);
  // Appends ` name="..."` with the escaped text when it is set.
  void appendIfSet(CVemUString& out, const UChar* name);

  CKxlValue text, escaped;
};
