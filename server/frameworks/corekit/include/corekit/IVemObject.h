// The root interfaces of every object one library hands to another: an intrusive
// reference count, a query by interface number and a copy operation.
#pragma once
#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRefCount.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemRefCnt {
 public:
  IVemRefCnt(const IVemRefCnt&) = default;
  IVemRefCnt& operator=(const IVemRefCnt&) { return *this; }
  virtual void addRef() = 0;
  virtual void release() = 0;

 protected:
  IVemRefCnt() = default;
  virtual ~IVemRefCnt();
};

class COREKIT_EXPORT IVemObject : public IVemRefCnt {
 public:
  IVemObject(const IVemObject&) = default;
  IVemObject& operator=(const IVemObject&) { return *this; }
  // The object itself with one reference added when it supports interface `id`; null otherwise.
  virtual void* queryInterface(long id) = 0;
  // A new independent copy holding one reference, or null where the class does not copy.
  virtual IVemObject* clone() const = 0;

 protected:
  IVemObject() = default;
  ~IVemObject() override;
};
