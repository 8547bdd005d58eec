// GTrueTypeCollection, the shared file of a .ttc collection, and GCollectionFontSource, one face
// of it.
#pragma once
#include <cstdint>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "drawcore/CRefCnt.h"
#include "drawcore/GFontFile.h"
#include "drawcore/GFontSource.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GTrueTypeCollection : public CRefCnt {
 public:
  // Reads the collection header: "ttcf", version, face count and the faces' offsets, all
  // big-endian. A file that does not open or does not start with "ttcf" has no faces; a header
  // whose offsets run past the end of the file throws GFontFileError "bad offset+length".
  explicit GTrueTypeCollection(const CVemUString& path);
  ~GTrueTypeCollection() override;

  int32_t faceCount() const { return static_cast<int32_t>(m_faceOffsets.size()); }
  uint32_t version() const { return m_version; }
  // The offset of face `index` (0 to faceCount-1) in the file.
  uint32_t faceOffset(int32_t index) const { return m_faceOffsets[static_cast<size_t>(index)]; }
  GFontFile& file() { return m_file; }

 private:
  GFontFile m_file;
  uint32_t m_version = 0;
  std::vector<uint32_t> m_faceOffsets;
};

class DRAWCORE_EXPORT GCollectionFontSource : public GFontSource {
 public:
  // Face `index` of `collection`; an index outside the collection throws GBadParamException.
  // Reads like GTrueTypeFontSource's constructor, over the collection's file.
  GCollectionFontSource(int32_t index, const VemRef<GTrueTypeCollection>& collection);
  ~GCollectionFontSource() override;

  // Frees the collection's scratch reads: the faces take turns on it, one operation at a time.
  void releaseScratch() override;
  int32_t getFaceIndex() const override { return m_index; }
  int32_t getName(int32_t kind, UChar* out) override;
  bool matchesName(int32_t kind, const UChar* name, int32_t style) override;
  int64_t getFileSize() override { return m_collection->file().size(); }
  const void* readBytes(uint32_t offset, uint32_t length, void* dst) override;
  const CVemUString& filePath() const override { return m_collection->file().path(); }

 protected:
  uint32_t faceOffset() const override { return m_collection->faceOffset(m_index); }

 private:
  int32_t m_index;
  VemRef<GTrueTypeCollection> m_collection;
};
