// A growable array of Unicode strings, as the splitting functions fill it.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT CVemUStringArray {
 public:
  VEM_CLASS_ALLOCATOR

  CVemUStringArray() = default;
  explicit CVemUStringArray(int capacity);
  CVemUStringArray(const CVemUStringArray& other);
  CVemUStringArray& operator=(const CVemUStringArray& other);
  virtual ~CVemUStringArray();

  int getCount() const { return m_count; }
  int getCapacity() const { return m_capacity; }
  void clear();
  // The string at i; the array's spare empty string when i is out of range.
  CVemUString& get(int i);
  CVemUString& operator[](int i) { return get(i); }
  const CVemUString& get(int i) const;
  const CVemUString& operator[](int i) const { return get(i); }
  int set(CVemUString& s, int i);
  // Appends a copy trimmed of leading and trailing white space.
  void add(const CVemUString& s);
  void add(const UChar* text, long length);
  void add(CVemUStringArray* other, int unique);
  int find(const CVemUString& s) const;
  int remove(int i);
  int remove(CVemUString& s, int all);

 private:
  COREKIT_NO_EXPORT void grow(int capacity);

  int m_count = 0;
  int m_capacity = 0;
  CVemUString* m_slots = nullptr;
  CVemUString m_spare;
};
