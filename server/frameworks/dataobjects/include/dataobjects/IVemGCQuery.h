// IVemGCQuery: an attribute query for a geocoding index plus the address to match.
#pragma once
#include "dataobjects/IVemQuery.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT IVemGCQuery : public IVemQuery {
 public:
  virtual void setExpression(const CVemUString& expression) = 0;
  virtual const CVemUString& getExpression() const = 0;

 protected:
  ~IVemGCQuery() override;
};
