// The shared file of a .ttc collection with its header, and the faces read from it.
#include "drawcore/GTrueTypeCollection.h"

#include "drawcore/GException.h"
#include "drawcore/GFontFileError.h"

namespace {

constexpr uint32_t kCollectionTag = 0x74746366;  // "ttcf"

uint32_t be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

GTrueTypeCollection::GTrueTypeCollection(const CVemUString& path) : m_file(path) {
  GFontFileSession session(m_file);
  if (!m_file.isOpen() || m_file.size() < 12) return;
  uint8_t header[12];
  m_file.read(0, sizeof header, header);
  if (be32(header) != kCollectionTag) return;
  m_version = be32(header + 4);
  const uint32_t count = be32(header + 8);
  // The offsets must be in the file before the array for them is made.
  if (static_cast<uint64_t>(count) * 4 > static_cast<uint64_t>(m_file.size() - 12))
    throw GFontFileError("bad offset+length");
  const uint8_t* offsets = static_cast<const uint8_t*>(m_file.read(12, 4 * count, nullptr));
  m_faceOffsets.resize(count);
  for (uint32_t i = 0; i < count; ++i) m_faceOffsets[i] = be32(offsets + 4 * i);
  m_file.releaseScratch();
}

GTrueTypeCollection::~GTrueTypeCollection() = default;

GCollectionFontSource::GCollectionFontSource(int32_t index, const VemRef<GTrueTypeCollection>& collection)
    : GFontSource(kTrueTypeFormat), m_index(index), m_collection(collection) {
  if (!m_collection || index < 0 || index >= m_collection->faceCount()) throw GBadParamException(index);
  GFontFileSession session(m_collection->file());
  if (m_collection->file().isOpen() || m_collection->file().hasCopy()) readNames();
}

GCollectionFontSource::~GCollectionFontSource() = default;

void GCollectionFontSource::releaseScratch() { m_collection->file().releaseScratch(); }

int32_t GCollectionFontSource::getName(int32_t kind, UChar* out) {
  if (kind == kFullName) return copyFullName(out);
  GFontFileSession session(m_collection->file());
  return readNameRecord(kind, out);
}

bool GCollectionFontSource::matchesName(int32_t kind, const UChar* name, int32_t style) {
  if (kind == kFullName || kind == kFamilyName) return matchesStoredOrRecord(kind, name, style);
  GFontFileSession session(m_collection->file());
  return matchesStoredOrRecord(kind, name, style);
}

const void* GCollectionFontSource::readBytes(uint32_t offset, uint32_t length, void* dst) {
  return m_collection->file().read(offset, length, dst);
}
