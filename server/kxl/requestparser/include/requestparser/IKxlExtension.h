// What every EXTENSION element of a layer answers, whatever its type: the type text.
#pragma once
#include "requestparser/CKxlValue.h"
#include "requestparser/IKxlObject.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlExtension : public IKxlObject {
 public:
  virtual CKxlValue* getType() = 0;
};
