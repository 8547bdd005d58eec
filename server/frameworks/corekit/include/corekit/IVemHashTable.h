// Keys, hashed objects and the hash table interface.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT IVemKey : public IVemObject {
 public:
  // 0 when the keys are equal.
  virtual int compare(IVemKey* other) = 0;
  virtual unsigned long hash() = 0;

 protected:
  ~IVemKey() override;
};

class COREKIT_EXPORT IVemHashedObject : public IVemObject {
 public:
  // 0 when the object's key equals `key`.
  virtual int compare(IVemKey* key) = 0;
  // The object's key, with a reference.
  virtual IVemKey* key() = 0;

 protected:
  ~IVemHashedObject() override;
};

class COREKIT_EXPORT IVemHashTable : public IVemObject {
 public:
  virtual int insert(IVemHashedObject* object) = 0;
  virtual int remove(IVemHashedObject* object) = 0;
  virtual IVemHashedObject* search(IVemKey* key) = 0;
  virtual unsigned long tableSize() = 0;
  virtual unsigned long count() = 0;
  virtual void resize(unsigned long buckets) = 0;

 protected:
  ~IVemHashTable() override;
};
