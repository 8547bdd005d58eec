// The writer a service component sends its answer through: text is buffered and reaches
// the transport in pieces of at most just over 16 KB, in the order of the calls.
#pragma once
#include "corekit/CVemString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

// What the stream operators throw when the client can no longer be reached.
constexpr int VEM_WRITER_LINK_LOST = 555555;

class COREKIT_EXPORT IVemResponseWriter : public IVemObject {
 public:
  // Appends `text`; 1 while the buffer holds at most 16384 bytes, else the result of the flush.
  virtual int write(const char* text) = 0;
  // As above; 0 without appending when the writer has no link.
  virtual int write(const CVemString& text) = 0;
  // Flushes, then hands the bytes straight to the transport; 0 without a link or on failure.
  virtual int writeBytes(const void* data, int length) = 0;
  // Flush, then a message or warning to the client; 0 without a link or on failure.
  virtual int sendMessage(const char* text) = 0;
  virtual int sendMessage(const CVemString& text) = 0;
  virtual int sendWarning(const char* text) = 0;
  virtual int sendWarning(const CVemString& text) = 0;
  // Flushes and ends the reply; 0 without a link or on failure.
  virtual int endResponse() = 0;
  // Append and answer the writer; they throw VEM_WRITER_LINK_LOST (an int) when the writer
  // has no link, appending nothing, or when the flush an append caused failed.
  virtual IVemResponseWriter& operator<<(int value) = 0;
  virtual IVemResponseWriter& operator<<(const char* text) = 0;
  virtual IVemResponseWriter& operator<<(const CVemString& text) = 0;

 protected:
  ~IVemResponseWriter() override;
};
