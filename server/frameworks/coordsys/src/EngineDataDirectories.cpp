// The engine's data and object-edit directories: kept in the library's buffers, which the
// engine reads through the callbacks installed here whenever it needs a directory.
#include <cstring>

#include "cartomath/cartomath.h"
#include "coordsys/VemCsysDebug.h"

namespace {

const size_t kPathSize = 1024;
char gDataHome[kPathSize];
char gObjEditHome[kPathSize];

const char* dataHome() { return gDataHome; }
const char* objEditHome() { return gObjEditHome; }

// A path that does not fit is refused rather than cut: a shortened path names another directory.
bool keep(const char* path, char (&buffer)[kPathSize]) {
  if (!path || !*path) return false;
  size_t length = std::strlen(path);
  if (length >= kPathSize) return false;
  std::memcpy(buffer, path, length + 1);
  return true;
}

}  // namespace

void setCARTOMATH_DataHome(const char* path) {
  if (keep(path, gDataHome)) cartomath_datahome_setfunc(dataHome);
}

void setCARTOMATH_ObjEditHome(const char* path) {
  if (keep(path, gObjEditHome)) cartomath_objedithome_setfunc(objEditHome);
}
