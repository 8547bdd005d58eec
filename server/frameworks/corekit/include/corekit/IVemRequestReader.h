// The reader of one request that the server container hands to the service that
// answers it.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemRequestReader : public IVemObject {
 public:
  // The whole text of the current request, 8-bit and zero-terminated. The reader owns
  // the buffer; it stays valid while the reader lives. Null when there is no request text.
  virtual const char* getRequestText() = 0;

 protected:
  ~IVemRequestReader() override;
};
