// CShpFileHeader: the 100-byte main header of a ".shp" or ".shx" file.
#pragma once
#include <cstdint>
#include <istream>

#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "shapeaccess/CShpBoundingBoxImpl.h"
#include "shapeaccess/VirtualFile.h"
#include "shapeaccess/shapeaccess_export.h"

class SHAPEACCESS_EXPORT CShpFileHeader {
 public:
  VEM_CLASS_ALLOCATOR

  enum : int { SIZE = 100 };

  CShpFileHeader();
  CShpFileHeader(const CShpFileHeader&) = delete;
  CShpFileHeader& operator=(const CShpFileHeader&) = delete;

  // Reads the header from the start of the file. SHP_SUCCESS; SHP_CHANGED when the watched file
  // changed; SHP_FAILURE when fewer than 100 bytes could be read. The file code and version are
  // taken as they are.
  int read(VirtualFileHandle file);
  int read(std::istream& stream);
  // The same from 100 bytes in memory.
  void parse(const unsigned char* bytes);

  int32_t getFileCode() const { return m_fileCode; }
  // In 16-bit words, as stored; never trusted without the real length of the file.
  int32_t getFileLength() const { return m_fileLength; }
  int32_t getVersion() const { return m_version; }
  int32_t getShapeType() const { return m_shapeType; }
  // The header's box with a reference for the caller.
  IVemEnvelope* getBox() const { return m_box.shareRef(); }
  const CShpBoundingBoxImpl& box() const { return *m_box; }

 private:
  int32_t m_fileCode = 0;
  int32_t m_fileLength = 0;
  int32_t m_version = 0;
  int32_t m_shapeType = 0;
  VemRef<CShpBoundingBoxImpl> m_box;
  // The z and m ranges, kept as read.
  unsigned char m_zmRanges[32] = {};
};
