// CKxlObject: the base of every request object. A request object reads one parsed element,
// outlives the parse and writes KXML text; it is counted like the other objects of the system
// and allocated through corekit, so that it can be released from any library.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRefCount.h"
#include "requestobjects/requestobjects_export.h"

class IKxlObject;

class REQUESTOBJECTS_EXPORT CKxlObject {
 public:
  VEM_CLASS_ALLOCATOR
  CKxlObject(const CKxlObject&) = delete;
  CKxlObject& operator=(const CKxlObject&) = delete;

  virtual void addRef() { m_refCount.increment(); }
  // Deletes the object when the last reference goes.
  virtual void release() {
    if (m_refCount.decrement()) delete this;
  }
  long refCount() const { return m_refCount.value(); }
  // Fills the object from a parsed element; false on a failure, which is reported.
  virtual bool read(IKxlObject* element) = 0;
  // Appends the object's KXML text.
  virtual void toString(CVemUString& out) = 0;

 protected:
  CKxlObject() = default;
  virtual ~CKxlObject();

 private:
  VemRefCount m_refCount;
};
