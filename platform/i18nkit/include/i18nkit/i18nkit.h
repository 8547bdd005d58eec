// The code-page calls the container makes at start-up: ICU's initialisation and the
// default code page, by id, by name and as the default converter's name.
#pragma once
#include "i18nkit/i18nkit_export.h"

extern "C" {

// Initialises ICU (its data and the default converter); 0 on success, else ICU's error code.
I18NKIT_EXPORT int quarnel_InitICU();
// The id of the default code page: its index in ICU's list of converters; -1 when the
// default converter is not in that list.
I18NKIT_EXPORT int quarnel_GetDefaultCPID();
// The canonical name of the code page with that id; "" for an id outside the list.
I18NKIT_EXPORT const char* quarnel_GetCPNameFromID(int id);
// The name of ICU's default converter as ICU reports it; "" when it has none.
I18NKIT_EXPORT const char* quarnel_GetDefaultCPName();
}
