// CKxlObject: the destructor every request object's own destructor runs into.
#include "requestobjects/CKxlObject.h"

CKxlObject::~CKxlObject() = default;
