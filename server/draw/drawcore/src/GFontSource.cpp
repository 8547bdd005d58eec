// Font sources: the table directory, and names read from and compared with the TrueType `name`
// table, with the language fallback (preferred language, then any; then the 8-bit records).
#include "drawcore/GFontSource.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace {

std::atomic<int32_t> g_lastFontId{0};

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

constexpr uint32_t kNameTag = 0x6e616d65;  // "name"
constexpr int32_t kAnyLanguage = -1;
constexpr int32_t kEnglishUs = 0x0409;
// Bytes of a name read from the file, terminator included.
constexpr uint32_t kNameBytes = 128;

const uint16_t kNameIds[] = {1, 2, 4, 6};

bool validKind(int32_t kind) { return kind >= 0 && kind <= 3; }

// The preferred language of names: the language id of the default locale (0, which counts as
// any language, when ICU knows none). It stands for both the user's and the system's language.
int32_t preferredLanguage() {
  const uint32_t lcid = uloc_getLCID(uloc_getDefault());
  return lcid == 0 ? kAnyLanguage : static_cast<int32_t>(lcid & 0xffff);
}

// A record's text, already checked to lie inside the table.
struct NameText {
  const uint8_t* bytes;
  uint32_t length;
};

int32_t lengthOf(const UChar* text) {
  int32_t n = 0;
  while (text[n]) ++n;
  return n;
}

bool equalNoCase(const UChar* a, int32_t aLength, const UChar* b) {
  if (lengthOf(b) != aLength) return false;
  for (int32_t i = 0; i < aLength; ++i)
    if (u_tolower(a[i]) != u_tolower(b[i])) return false;
  return true;
}

}  // namespace

GFontStream::~GFontStream() = default;

// The bytes of a `name` table: the 6-byte header {format, count, string offset} and 12-byte
// records {platform, encoding, language, name id, length, offset}, all big-endian. Counts and
// offsets from the file are trusted only as far as the table's bytes reach.
struct GFontSource::NameTable {
  const uint8_t* bytes;
  uint32_t length;

  // The first record of (platform, encoding, language or any, name id) whose text lies in the table.
  bool find(uint16_t platform, uint16_t encoding, int32_t language, uint16_t nameId, NameText& text) const {
    if (length < 6) return false;
    const uint32_t count = be16(bytes + 2), stringOffset = be16(bytes + 4);
    const uint32_t records = std::min(count, (length - 6) / 12);
    for (uint32_t i = 0; i < records; ++i) {
      const uint8_t* r = bytes + 6 + 12 * i;
      if (be16(r) != platform || be16(r + 2) != encoding || be16(r + 6) != nameId) continue;
      if (language != kAnyLanguage && be16(r + 4) != language) continue;
      const uint64_t start = static_cast<uint64_t>(stringOffset) + be16(r + 10), size = be16(r + 8);
      if (start + size > length) continue;
      text = {bytes + start, static_cast<uint32_t>(size)};
      return true;
    }
    return false;
  }
};

// Raises the busy count for one name-table operation; the last one out frees the scratch reads.
class GFontSource::BusyScope {
 public:
  explicit BusyScope(GFontSource& source) : m_source(source) { ++m_source.m_busyCount; }
  ~BusyScope() {
    if (--m_source.m_busyCount > 0) return;
    m_source.m_nameTableRead = false;
    m_source.m_nameTable = nullptr;
    m_source.releaseScratch();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  GFontSource& m_source;
};

GFontSource::GFontSource(uint32_t format) : m_id(++g_lastFontId), m_format(format) {}

int32_t GFontSource::getName(int32_t kind, UChar* out) { return readNameRecord(kind, out); }

bool GFontSource::matchesName(int32_t kind, const UChar* name, int32_t /*style*/) {
  return nameRecordEquals(kind, name);
}

const std::vector<uint8_t>& GFontSource::getTableDirectory() {
  if (m_haveDirectory) return m_tableDirectory;
  uint8_t offsetTable[12];
  readBytes(faceOffset(), sizeof offsetTable, offsetTable);
  const uint32_t count = be16(offsetTable + 4);
  std::vector<uint8_t> directory(12 + 16 * count);
  readBytes(faceOffset(), static_cast<uint32_t>(directory.size()), directory.data());
  m_tableDirectory = std::move(directory);
  m_haveDirectory = true;
  return m_tableDirectory;
}

uint32_t GFontSource::findTable(const std::vector<uint8_t>& directory, uint32_t tag, uint32_t* length) {
  if (directory.size() < 12) return 0;
  const size_t count = std::min<size_t>(be16(directory.data() + 4), (directory.size() - 12) / 16);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = directory.data() + 12 + 16 * i;
    if (be32(entry) != tag) continue;
    if (length) *length = be32(entry + 12);
    return be32(entry + 8);
  }
  return 0;
}

template <class Use>
bool GFontSource::withNameTable(Use use) {
  BusyScope busy(*this);
  // Within one outer operation (readNames reads three names) the table is read once: its bytes
  // stay valid until the busy count falls to 0 and the scratch reads are freed.
  if (!m_nameTableRead) {
    uint32_t length = 0;
    const uint32_t offset = findTable(getTableDirectory(), kNameTag, &length);
    m_nameTable = offset ? static_cast<const uint8_t*>(readBytes(offset, length, nullptr)) : nullptr;
    m_nameTableLength = length;
    m_nameTableRead = true;
  }
  if (!m_nameTable) return false;
  return use(NameTable{m_nameTable, m_nameTableLength});
}

namespace {

// A UTF-16 record cut to the name buffer, swapped from big-endian and terminated.
int32_t copyUtf16(const NameText& text, UChar* out) {
  const uint32_t units = std::min(text.length, kNameBytes - 2) / 2;
  for (uint32_t i = 0; i < units; ++i) out[i] = static_cast<UChar>(be16(text.bytes + 2 * i));
  out[units] = 0;
  return static_cast<int32_t>(units);
}

// An 8-bit record cut to the name buffer and converted with the default code page.
int32_t copyBytes(const NameText& text, UChar* out) {
  const uint32_t bytes = std::min(text.length, kNameBytes - 1);
  const icu::UnicodeString converted(reinterpret_cast<const char*>(text.bytes), static_cast<int32_t>(bytes),
                                     static_cast<const char*>(nullptr));
  const int32_t units = std::min(converted.length(), GFontSource::kNameUnits - 1);
  converted.extract(0, units, out);
  out[units] = 0;
  return units;
}

}  // namespace

int32_t GFontSource::readNameRecord(int32_t kind, UChar* out) {
  out[0] = 0;
  if (!validKind(kind)) return 0;
  const uint16_t nameId = kNameIds[kind];
  int32_t result = 0;
  withNameTable([&](const NameTable& table) {
    NameText text{};
    for (const int32_t language : {preferredLanguage(), kAnyLanguage}) {
      if (table.find(3, 1, language, nameId, text)) {
        result = copyUtf16(text, out);
        return true;
      }
    }
    if (table.find(1, 0, 0, nameId, text)) result = copyBytes(text, out);
    return true;
  });
  return result;
}

bool GFontSource::nameRecordEquals(int32_t kind, const UChar* name) {
  if (!validKind(kind)) return false;
  const uint16_t nameId = kNameIds[kind];
  const int32_t nameLength = lengthOf(name);
  bool equal = false;
  withNameTable([&](const NameTable& table) {
    NameText text{};
    for (const int32_t language : {preferredLanguage(), kAnyLanguage}) {
      if (!table.find(3, 1, language, nameId, text)) continue;
      if (text.length == 2u * static_cast<uint32_t>(nameLength)) {
        equal = true;
        for (int32_t i = 0; i < nameLength && equal; ++i) equal = be16(text.bytes + 2 * i) == name[i];
      }
      return true;
    }
    if (!table.find(1, 0, 0, nameId, text)) return true;
    std::string bytes;
    const icu::UnicodeString wanted(name, nameLength);
    const int32_t needed = wanted.extract(0, nameLength, nullptr, 0, static_cast<const char*>(nullptr));
    bytes.resize(static_cast<size_t>(needed) + 1);
    wanted.extract(0, nameLength, bytes.data(), needed + 1, static_cast<const char*>(nullptr));
    bytes.resize(static_cast<size_t>(needed));
    equal = bytes.size() == text.length && std::memcmp(bytes.data(), text.bytes, text.length) == 0;
    return true;
  });
  return equal;
}

int32_t GFontSource::readStyleFromName() {
  UChar subfamily[kNameUnits] = {};
  withNameTable([&](const NameTable& table) {
    NameText text{};
    for (const int32_t language : {kEnglishUs, preferredLanguage(), kAnyLanguage}) {
      if (table.find(3, 1, language, kNameIds[kSubfamilyName], text)) {
        copyUtf16(text, subfamily);
        return true;
      }
    }
    if (table.find(1, 0, 0, kNameIds[kSubfamilyName], text)) copyBytes(text, subfamily);
    return true;
  });
  icu::UnicodeString lower(subfamily);
  lower.toLower(icu::Locale::getRoot());
  const bool bold = lower.indexOf(u"bold") >= 0, italic = lower.indexOf(u"italic") >= 0;
  return (bold ? kBold : 0) | (italic ? kItalic : 0);
}

void GFontSource::readNames() {
  BusyScope busy(*this);
  readNameRecord(kFullName, m_fullName);
  readNameRecord(kFamilyName, m_familyName);
  m_style = readStyleFromName();
}

int32_t GFontSource::copyFullName(UChar* out) const {
  const int32_t n = lengthOf(m_fullName);
  std::memcpy(out, m_fullName, sizeof(UChar) * static_cast<size_t>(n + 1));
  return n;
}

bool GFontSource::matchesStoredOrRecord(int32_t kind, const UChar* name, int32_t style) {
  switch (kind) {
    case kFullName:
      return equalNoCase(m_fullName, lengthOf(m_fullName), name);
    case kFamilyName:
      return equalNoCase(m_familyName, lengthOf(m_familyName), name) && (style == kAnyStyle || style == m_style);
    case kSubfamilyName:
    case kPostScriptName:
      return nameRecordEquals(kind, name);
    default:
      return false;
  }
}
