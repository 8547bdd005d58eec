// CShpFileHeader: the 100-byte main header of a ".shp" or ".shx" file.
#include "shapeaccess/CShpFileHeader.h"

#include <cstring>

#include "ByteOrder.h"

CShpFileHeader::CShpFileHeader() : m_box(new CShpBoundingBoxImpl()) {}

void CShpFileHeader::parse(const unsigned char* bytes) {
  m_fileCode = shapeaccess::loadI32(bytes, true);
  m_fileLength = shapeaccess::loadI32(bytes + 24, true);
  m_version = shapeaccess::loadI32(bytes + 28, false);
  m_shapeType = shapeaccess::loadI32(bytes + 32, false);
  m_box->read(bytes + 36);
  std::memcpy(m_zmRanges, bytes + 68, sizeof m_zmRanges);
}

int CShpFileHeader::read(VirtualFileHandle file) {
  unsigned char bytes[SIZE];
  if (Virtualfseek(file, 0, 0) != 0) return SHP_FAILURE;
  if (Virtualfread(bytes, 1, SIZE, file) != SIZE) return Virtualferror(file) == SHP_CHANGED ? SHP_CHANGED : SHP_FAILURE;
  parse(bytes);
  return SHP_SUCCESS;
}

int CShpFileHeader::read(std::istream& stream) {
  unsigned char bytes[SIZE];
  if (!stream.read(reinterpret_cast<char*>(bytes), SIZE)) return SHP_FAILURE;
  parse(bytes);
  return SHP_SUCCESS;
}
