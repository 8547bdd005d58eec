// The reader of one request that the server container hands to the service that
// answers it.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemRequestReader : public IVemObject {
 public:
  // The byte at the read position into `out`. 0 when there is no request text, and 0 at
  // the end of the text (`out` then holds the terminating NUL); else advances and answers 1.
  virtual int getChar(char* out) = 0;
  // Moves the read position back by one and stores the low byte of `c` there, changing the
  // request text in place; nothing at position 0.
  virtual void ungetChar(int c) = 0;
  // 0: the text is 8-bit.
  virtual int isWideText() = 0;
  // 1: the whole request is in one buffer.
  virtual int isWholeText() = 0;
  // The whole text of the current request, 8-bit and zero-terminated. The reader owns
  // the buffer; it stays valid while the reader lives. Null when there is no request text.
  virtual const char* getRequestText() = 0;

 protected:
  ~IVemRequestReader() override;
};
