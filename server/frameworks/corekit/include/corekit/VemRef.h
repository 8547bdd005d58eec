// A holder of one reference to a reference-counted object: in function bodies so an early
// return cannot leak it, and in members so a destructor releases nothing by hand.
#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

template <class T>
class VemRef {
 public:
  VemRef() = default;
  VemRef(std::nullptr_t) {}
  // Takes over a reference the caller already owns.
  explicit VemRef(T* owned) : m_p(owned) {}
  VemRef(const VemRef& other) : m_p(other.m_p) {
    if (m_p) m_p->addRef();
  }
  VemRef(VemRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  // A holder of a derived class converts to a holder of its base.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  VemRef(VemRef<U>&& other) noexcept : m_p(other.detach()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  VemRef(const VemRef<U>& other) : m_p(other.get()) {
    if (m_p) m_p->addRef();
  }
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

  // Hands a new reference to the caller: what a getter returns under the rule that the
  // receiver releases what it is given. Null stays null.
  T* shareRef() const {
    if (m_p) m_p->addRef();
    return m_p;
  }
  // Hands this holder's reference to the caller.
  T* detach() { return std::exchange(m_p, nullptr); }
  // Releases the held object and takes over `owned` (a reference the caller owns).
  void reset(T* owned = nullptr) {
    T* old = std::exchange(m_p, owned);
    if (old) old->release();
  }
  // Releases the held object and holds a new reference to `borrowed`.
  void assignShared(T* borrowed) {
    if (borrowed) borrowed->addRef();
    reset(borrowed);
  }

 private:
  T* m_p = nullptr;
};

template <class T, class U>
bool operator==(const VemRef<T>& a, const VemRef<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const VemRef<T>& a, const VemRef<U>& b) {
  return a.get() != b.get();
}
template <class T>
bool operator==(const VemRef<T>& a, std::nullptr_t) {
  return !a;
}
template <class T>
bool operator!=(const VemRef<T>& a, std::nullptr_t) {
  return static_cast<bool>(a);
}
