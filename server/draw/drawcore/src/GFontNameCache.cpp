// The font name cache: records {id, name, style} per name kind over a string pool.
#include "drawcore/GFontNameCache.h"

#include <unicode/uchar.h>

#include <cstring>

namespace {

bool equalNoCase(const UChar* a, const UChar* b) {
  for (; *a && *b; ++a, ++b)
    if (u_tolower(*a) != u_tolower(*b)) return false;
  return *a == *b;
}

}  // namespace

GFontNameCache::GFontNameCache()
    : m_records{{sizeof(Record), 16}, {sizeof(Record), 16}, {sizeof(Record), 16}, {sizeof(Record), 16}} {}

GFontNameCache::~GFontNameCache() = default;

int32_t GFontNameCache::findId(int32_t kind, const UChar* name, int32_t style) const {
  if (kind < 0 || kind >= kKinds) return 0;
  GChunkedListIterator records(m_records[kind]);
  while (const auto* r = static_cast<const Record*>(records.next()))
    if (r->style == style && equalNoCase(r->name, name)) return r->id;
  return 0;
}

const UChar* GFontNameCache::findName(int32_t kind, int32_t id) const {
  if (kind < 0 || kind >= kKinds) return nullptr;
  GChunkedListIterator records(m_records[kind]);
  while (const auto* r = static_cast<const Record*>(records.next()))
    if (r->id == id && r->style == -1) return r->name;
  return nullptr;
}

void GFontNameCache::add(int32_t kind, int32_t id, const UChar* name, int32_t style) {
  if (kind < 0 || kind >= kKinds) return;
  size_t units = 0;
  while (name[units]) ++units;
  const auto* copy = static_cast<const UChar*>(m_names.alloc(static_cast<int32_t>(sizeof(UChar) * (units + 1)), name));
  auto* record = static_cast<Record*>(m_records[kind].append());
  *record = {id, copy, style};
}
