// Field names of stored queries qualified by their layer's table.
#pragma once
#include "corekit/CVemUString.h"

// `prefix` + "." + `name`, also for a name that holds a point already (an owner or
// join qualifier) — except a name that carries this very prefix: qualifying it again
// would make every write and read of a configuration add one more table name.
CVemUString prefixFieldName(const CVemUString& prefix, const CVemUString& name);
