// The font manager: the process-wide font list and name cache, and the lookups of faces by name,
// style and id. The list is made and scanned on first use; the configuration and scans are
// guarded by the manager's lock, while lookups take none (callers serialise them: the font
// objects hold their text lock around them).
#pragma once
#include <cstdint>

#include <unicode/umachine.h>

#include "corekit/CVemUString.h"
#include "drawcore/drawcore_export.h"

class GFontList;
class GFontSource;

// The font list, made and scanned on first use (under the manager's lock; once scanned it is
// handed out without taking the lock).
DRAWCORE_EXPORT GFontList* getFontList();
DRAWCORE_EXPORT int32_t getFontCount();
// The id of the source at `position` (0 to count-1, not tested).
DRAWCORE_EXPORT int32_t getFontIdAt(int32_t position);
// The id of the face that answers to `name` of `kind` with `style` (-1: any), from the name cache
// or the list (re-scanning on a miss when `rescan` is allowed); 0 when there is none.
DRAWCORE_EXPORT int32_t findFontId(int32_t kind, const UChar* name, int32_t style, bool rescan);
// The source with `id`, or the default source when none has it.
DRAWCORE_EXPORT GFontSource* getFontById(int32_t id);
// Writes the name of `kind` of face `id` to `out` (at least 256 units); its length.
DRAWCORE_EXPORT int32_t getFontName(int32_t id, int32_t kind, UChar* out);
// Drops the font list with its sources and the name cache; the next use scans again.
DRAWCORE_EXPORT void releaseFonts();
// The i-th default face name ("Arial", "Courier New", "Times New Roman"), null past them.
DRAWCORE_EXPORT const UChar* getDefaultFontName(int32_t i);

extern "C" {
// Replaces the configured font folders by the ";"-separated `folders` followed by those of the
// environment variable QUARNEL_FONT_DIR, and drops the font list (and the names found in it).
DRAWCORE_EXPORT void initFontFileLocations(const CVemUString& folders);
// Sets whether a missed lookup may re-scan the folders; returns the value set.
DRAWCORE_EXPORT int setFontRefresh(int on);
}
