// The plain 8-bit string of the frameworks and its growable array.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <ostream>

#include "corekit/corekit_export.h"

class CVemUString;

class COREKIT_EXPORT CVemString {
 public:
  static void* operator new(size_t size) { return std::malloc(size); }
  static void operator delete(void* p) { std::free(p); }
  static void* operator new[](size_t size) { return std::malloc(size); }
  static void operator delete[](void* p) { std::free(p); }

  CVemString();
  CVemString(const char* text);  // NOLINT: converts like the run-time strings it replaces
  // The first `n` bytes, or fewer when a NUL comes first.
  CVemString(const char* text, int n);
  CVemString(const CVemString& other);
  explicit CVemString(const CVemUString& text);
  ~CVemString();
  // Exactly `count` bytes, NUL bytes included, where the constructors stop at the first NUL:
  // for text whose reader must see every byte it was sent, such as a request. Null bytes or
  // a count below 1 give the empty string.
  static CVemString fromBytes(const char* bytes, int count);

  void free();
  void init();

  CVemString& operator=(const char* text);
  CVemString& operator=(const CVemString& other);
  CVemString& operator=(const CVemUString& text);
  CVemString& operator+=(const char* text);
  CVemString& operator+=(const CVemString& text);
  CVemString& operator+=(char c);
  CVemString& operator+=(const CVemUString& text);
  CVemString operator+(const CVemString& text) const;
  CVemString operator+(const CVemUString& text) const;
  CVemString operator+(const char* text) const;

  operator const char*() const;  // NOLINT
  operator char*();              // NOLINT
  unsigned int length() const { return static_cast<unsigned int>(m_length); }
  int capacity() const { return m_capacity; }
  char at(int i) const;

  // Equality ignoring case.
  bool operator==(const char* text) const;
  bool operator==(const CVemString& other) const;
  bool operator!=(const char* text) const { return !(*this == text); }
  bool operator!=(const CVemString& other) const { return !(*this == other); }
  int equals(const CVemString& other, int caseSensitive) const;

  void trim(char c);
  void trimAt(int pos);
  void trimAt(char c);
  void stripQuotes();
  // Paths: '/' is written, both '/' and '\' are read as separators.
  int subtractFile();
  void addFile(const CVemString& name);
  void parse(char sep, class CVemStringArray& out) const;

 private:
  COREKIT_NO_EXPORT void assign(const char* text, int n);
  COREKIT_NO_EXPORT void append(const char* text, int n);

  int m_capacity = 0;
  int m_length = 0;
  char* m_chars = nullptr;
};

COREKIT_EXPORT std::ostream& operator<<(std::ostream& out, const CVemString& s);

class COREKIT_EXPORT CVemStringArray {
 public:
  static void* operator new(size_t size) { return std::malloc(size); }
  static void operator delete(void* p) { std::free(p); }

  explicit CVemStringArray(int capacity = 0);
  CVemStringArray(const CVemStringArray& other);
  CVemStringArray& operator=(const CVemStringArray& other);
  ~CVemStringArray();

  int getCount() const { return m_count; }
  CVemString get(int i) const;
  CVemString operator[](int i) const { return get(i); }
  void set(const CVemString* items, int n);
  void setString(const CVemString& s, int i);
  void add(const CVemString& s);
  int find(const CVemString& s) const;
  void clear();

 private:
  COREKIT_NO_EXPORT void reserve(int capacity);

  int m_count = 0;
  int m_capacity = 0;
  CVemString* m_items = nullptr;
};
