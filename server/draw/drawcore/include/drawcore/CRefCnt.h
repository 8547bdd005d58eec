// CRefCnt: the base of every engine object shared by pointer. Slot 0 of its table of virtual
// operations is the destructor and nothing else. The count is corekit's, so a VemRef<T> can hold
// any engine object (it calls the lower-case names).
#pragma once
#include "corekit/VemRefCount.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT CRefCnt {
 public:
  // Count 1: the creator's reference.
  CRefCnt();
  virtual ~CRefCnt();
  CRefCnt(const CRefCnt&) = delete;
  CRefCnt& operator=(const CRefCnt&) = delete;

  void AddRef() { m_refCount.increment(); }
  // Deletes the object through its virtual destructor when the last reference is given up.
  void Release() {
    if (m_refCount.decrement()) delete this;
  }
  void addRef() { AddRef(); }
  void release() { Release(); }
  long getRefCount() const { return m_refCount.value(); }

 private:
  VemRefCount m_refCount;
};
