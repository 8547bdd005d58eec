// Lets the element factories, which hand what they made out through a raw pointer
// reference (`T*& out`), fill a VemRef holder directly:
//   createSymbolElement(child, heldOut(m_symbol), &m_context);
#pragma once
#include "corekit/VemRef.h"

template <class T>
class KxlHeldOut {
 public:
  explicit KxlHeldOut(VemRef<T>& holder) : m_holder(holder), m_out(holder.get()) {}
  KxlHeldOut(const KxlHeldOut&) = delete;
  KxlHeldOut& operator=(const KxlHeldOut&) = delete;
  // The holder takes over the reference the factory set; a factory that left `out` as it
  // was (an unknown tag) leaves the holder as it was too.
  ~KxlHeldOut() {
    if (m_out != m_holder.get()) m_holder.reset(m_out);
  }
  operator T*&() { return m_out; }

 private:
  VemRef<T>& m_holder;
  T* m_out;
};

template <class T>
KxlHeldOut<T> heldOut(VemRef<T>& holder) {
  return KxlHeldOut<T>(holder);
}
