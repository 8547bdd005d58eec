// The single copy of the root interfaces' tables: their destructors are defined
// here, so every library links against corekit's.
#include "corekit/IVemObject.h"

#include "corekit/IVemComponentProperties.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/IVemHashTable.h"
#include "corekit/IVemInterruptFlag.h"
#include "corekit/IVemInterruptHandler.h"
#include "corekit/IVemRequestContext.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/IVemResponseWriter.h"
#include "corekit/IVemServerComponent.h"
#include "corekit/IVemServerController.h"

IVemRefCnt::~IVemRefCnt() = default;
IVemObject::~IVemObject() = default;
IVemKey::~IVemKey() = default;
IVemHashedObject::~IVemHashedObject() = default;
IVemHashTable::~IVemHashTable() = default;
IVemErrorHandler::~IVemErrorHandler() = default;
IVemServerController::~IVemServerController() = default;
IVemRequestReader::~IVemRequestReader() = default;
IVemServerComponent::~IVemServerComponent() = default;
IVemComponentProperties::~IVemComponentProperties() = default;
IVemRequestContext::~IVemRequestContext() = default;
IVemResponseWriter::~IVemResponseWriter() = default;
IVemInterruptFlag::~IVemInterruptFlag() = default;
IVemInterruptHandler::~IVemInterruptHandler() = default;
