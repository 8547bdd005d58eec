// Fuzzes opening a table from arbitrary bytes: a refused table must give a code and a reason,
// an accepted one must read each of its records and fields without leaving the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "xbase/XBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("table.dbf", MFD_CLOEXEC);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  XbEngine engine = nullptr;
  if (XbEngineCreate(&engine) == XB_SUCCESS) {
    XbTable table = nullptr;
    if (XbTableOpen(engine, path.c_str(), &table) == XB_SUCCESS) {
      const long records = XbTableRecordCount(table);
      const long fields = XbTableFieldCount(table);
      volatile double sink = 0;
      for (long rec = 1; rec <= records && rec <= 4096; ++rec) {
        if (XbTableGo(table, rec) != XB_SUCCESS) break;
        for (long f = 1; f <= fields; ++f) {
          const char* raw = XbFieldRaw(table, f);
          const long length = XbFieldLength(table, f);
          for (long i = 0; i < length; ++i) sink = sink + raw[i];
          sink = sink + XbFieldDouble(table, f) + static_cast<double>(XbFieldLong(table, f));
        }
      }
      XbExpr expr = nullptr;
      if (fields > 0 && XbExprParse(table, XbFieldName(table, 1), &expr) == XB_SUCCESS) XbExprFree(expr);
    } else if (XbEngineErrorText(engine)[0] == 0) {
      std::fprintf(stderr, "a refused table gave no reason\n");
      __builtin_trap();
    }
    XbEngineFree(engine);
  }
  close(fd);
  return 0;
}
