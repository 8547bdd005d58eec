// A holder of one reference to a reference-counted object, so that an early
// return cannot leak it.
#pragma once
#include <utility>

template <class T>
class VemRef {
 public:
  VemRef() = default;
  // Takes over a reference the caller already owns.
  explicit VemRef(T* owned) : m_p(owned) {}
  VemRef(const VemRef& other) : m_p(other.m_p) {
    if (m_p) m_p->addRef();
  }
  VemRef(VemRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  VemRef& operator=(VemRef other) noexcept {
    std::swap(m_p, other.m_p);
    return *this;
  }
  ~VemRef() {
    if (m_p) m_p->release();
  }

  // Adds a reference of its own to a borrowed pointer.
  static VemRef share(T* borrowed) {
    if (borrowed) borrowed->addRef();
    return VemRef(borrowed);
  }
  // Asks `object` for interface `id` and holds the answer, which carries its own reference.
  template <class U>
  static VemRef query(U* object, long id) {
    return VemRef(object ? static_cast<T*>(object->queryInterface(id)) : nullptr);
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // Hands the reference to the caller.
  T* detach() { return std::exchange(m_p, nullptr); }

 private:
  T* m_p = nullptr;
};
