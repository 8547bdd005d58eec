// Feeding a whole input stream to a Base64 coder (inside corekit).
#pragma once
#include <istream>

namespace corekit {

// Puts what is left of `in` into `coder` block by block (a short last block too), then
// finishes the coder's input.
template <class Coder>
std::istream& feedStream(std::istream& in, Coder& coder) {
  char block[1024];
  while (in.read(block, sizeof block) || in.gcount() > 0) coder.Put(block, static_cast<unsigned>(in.gcount()));
  coder.InputFinished();
  return in;
}

}  // namespace corekit
