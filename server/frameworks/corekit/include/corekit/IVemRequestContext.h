// The request a service component is asked to answer: its reader and writer, and the
// texts the transport delivered with it.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class IVemRequestReader;
class IVemResponseWriter;

class COREKIT_EXPORT IVemRequestContext : public IVemObject {
 public:
  // The request reader, with a reference for the caller.
  virtual IVemRequestReader* getReader() = 0;
  // The response writer, with a reference for the caller.
  virtual IVemResponseWriter* getWriter() = 0;
  // Each text getter stores into `out` and answers 1; a text the request lacked is empty.
  virtual int getServiceName(CVemUString& out) = 0;
  virtual int getClientDetail(CVemUString& out) = 0;
  virtual int getUser(CVemUString& out) = 0;
  virtual int getPassword(CVemUString& out) = 0;
  virtual int getRole(CVemUString& out) = 0;
  // The request's locale split into its parts; the process's default locale when the
  // request gave none. Answers 1.
  virtual int getLocale(CVemUString& language, CVemUString& country, CVemUString& variant) = 0;
  virtual int getPropertyCount() = 0;
  // The pair at `index` and 1; 0 when out of range.
  virtual int getProperty(int index, CVemUString& name, CVemUString& value) = 0;
  // The value of the first property named exactly `name` (letter case counts) and 1; else 0.
  virtual int getPropertyValue(const CVemUString& name, CVemUString& value) = 0;

 protected:
  ~IVemRequestContext() override;
};
