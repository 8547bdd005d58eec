// The interface of every parsed KXML element: the reference-counted object
// operations, then the element's tag name, printing and writing back as KXML.
#pragma once
#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlObject : public IVemObject {
 public:
  // The tag name exactly as the document wrote it; empty before the element is read.
  virtual const CVemUString& getTagName() = 0;
  // Writes the element's KXML text (doubles in each value's own locale) to standard output.
  virtual void print() = 0;
  // Appends the element's KXML text to `out`, every line ending in CR LF; doubles are
  // formatted with `formatter`, or with each value's own formatter when it is null.
  virtual void appendKxl(CVemUString& out, CFormatter* formatter) = 0;

 protected:
  IKxlObject() = default;
  ~IKxlObject() override;
};
