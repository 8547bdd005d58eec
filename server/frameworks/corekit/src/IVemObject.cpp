// The single copy of the root interfaces' tables: their destructors are defined
// here, so every library links against corekit's.
#include "corekit/IVemObject.h"

#include "corekit/IVemErrorHandler.h"
#include "corekit/IVemHashTable.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/IVemServerController.h"

IVemRefCnt::~IVemRefCnt() = default;
IVemObject::~IVemObject() = default;
IVemKey::~IVemKey() = default;
IVemHashedObject::~IVemHashedObject() = default;
IVemHashTable::~IVemHashTable() = default;
IVemErrorHandler::~IVemErrorHandler() = default;
IVemServerController::~IVemServerController() = default;
IVemRequestReader::~IVemRequestReader() = default;
