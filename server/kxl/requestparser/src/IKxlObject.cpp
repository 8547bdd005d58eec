// The out-of-line destructor of the element interface.
#include "requestparser/IKxlObject.h"

IKxlObject::~IKxlObject() = default;
