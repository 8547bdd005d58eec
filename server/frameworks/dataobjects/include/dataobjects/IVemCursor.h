// IVemCursor: the walk over the records a search found. Every cursor answers the
// interface ids 0 and 24.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"

class IVemData;

class DATAOBJECTS_EXPORT IVemCursor : public IVemObject {
 public:
  // The next record (a row or a feature) with a reference; null at the end.
  virtual IVemData* next() = 0;
  // Non-zero while next has a record to give.
  virtual int hasMore() const = 0;
  virtual void reset() = 0;
  // The name of the code page of the source's texts; empty when the source does not say.
  virtual void getCodePage(CVemUString& codePage) const = 0;
  // 0 after an error.
  virtual int isValid() = 0;
  // The error text of a failed search; empty when none.
  virtual void getError(CVemUString& message) = 0;

 protected:
  ~IVemCursor() override;
};
