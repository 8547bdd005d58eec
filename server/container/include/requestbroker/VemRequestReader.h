// The reader of the current request: it works on the transport's buffer of the request
// text without copying it.
#pragma once
#include <cstddef>

#include "corekit/IVemRequestReader.h"
#include "corekit/VemRefCount.h"

namespace requestbroker {

class VemRequestReader final : public IVemRequestReader {
  VEM_REFCOUNT_IMPL
 public:
  VemRequestReader() = default;

  // Points the reader at a NUL-terminated request text the caller keeps alive while it is
  // set, at position 0; null for none.
  void setText(char* text);

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int getChar(char* out) override;
  void ungetChar(int c) override;
  int isWideText() override { return 0; }
  int isWholeText() override { return 1; }
  const char* getRequestText() override { return m_text; }

 private:
  ~VemRequestReader() override = default;
  char* m_text = nullptr;
  size_t m_length = 0;
  size_t m_position = 0;
};

}  // namespace requestbroker
