// GFontNameCache: names already looked up, per name kind, so that a repeated lookup touches
// neither the font list nor the files. It only grows; the font manager drops it whole.
#pragma once
#include <cstdint>

#include <unicode/umachine.h>

#include "drawcore/GArena.h"
#include "drawcore/GChunkedList.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GFontNameCache {
 public:
  GFontNameCache();
  ~GFontNameCache();
  GFontNameCache(const GFontNameCache&) = delete;
  GFontNameCache& operator=(const GFontNameCache&) = delete;

  // The id of the first record of `kind` whose name equals `name` ignoring case and whose style is
  // exactly `style`; 0 when there is none (or `kind` is not 0-3).
  int32_t findId(int32_t kind, const UChar* name, int32_t style) const;
  // The name of the first record of `kind` with `id` and style -1, null when there is none.
  const UChar* findName(int32_t kind, int32_t id) const;
  // Records a copy of `name`; `kind` outside 0-3 records nothing. Throws std::bad_alloc.
  void add(int32_t kind, int32_t id, const UChar* name, int32_t style);

 private:
  struct Record {
    int32_t id;
    const UChar* name;
    int32_t style;
  };
  static constexpr int32_t kKinds = 4;

  GChunkedList m_records[kKinds];
  GArena m_names{4096};
};
