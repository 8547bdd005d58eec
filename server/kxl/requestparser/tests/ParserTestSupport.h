// Shared helpers of the parser and element tests: a message sink that formats the
// "requestparser" bundle, a request reader double, the xmllint check, reading an element
// from a snippet and writing it back, and the round trip of read, write and read again.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "KxlTestSupport.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemMessageCatalog.h"
#include "corekit/VemRef.h"
#include "requestparser/KxlElementFactories.h"

// Formats messages from the compiled bundles of the build tree, as a container does.
class CatalogSink : public IVemErrorHandler {
 public:
  CatalogSink() : m_catalog(CVemUString(VEM_TEST_MESSAGE_DIR)) {}
  void addRef() override { ++count; }
  void release() override {
    if (--count == 0) delete this;
  }
  void* queryInterface(long id) override {
    if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int, const char*, const char* key, const icu::Formattable*, const icu::Formattable*,
                const icu::Formattable*) override {
    printed += key;
  }
  void printMsg(int, const CVemUString& text) override { printed += utf8(text); }
  void sendMsg(const char*, const char* key, const icu::Formattable*, const icu::Formattable*,
               const icu::Formattable*) override {
    printed += key;
  }
  void sendWarning(const char*, const char* key, const icu::Formattable*, const icu::Formattable*,
                   const icu::Formattable*) override {
    printed += key;
  }
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override {
    m_catalog.format(out, bundle, key, a0, a1, a2);
    return 1;
  }

  int count = 1;
  std::string printed;  // every text the library logged or sent

 private:
  ~CatalogSink() override = default;
  VemMessageCatalog m_catalog;
};

// Installs a catalogue sink for the length of a test.
class WithCatalogSink {
 public:
  WithCatalogSink() : sink(new CatalogSink) { VemFrameworksInit(sink); }
  ~WithCatalogSink() {
    sink->release();
    VemFrameworksFree();
  }
  CatalogSink* sink;
};

// The container's request reader for one request text (null text allowed).
class FakeRequestReader : public IVemRequestReader {
 public:
  explicit FakeRequestReader(const char* text) : m_text(text ? text : ""), m_null(text == nullptr) {}
  void addRef() override { ++count; }
  void release() override {
    if (--count == 0) delete this;
  }
  void* queryInterface(long id) override {
    if (id != IID_IVemObject) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  const char* getRequestText() override { return m_null ? nullptr : m_text.c_str(); }

  int count = 1;

 private:
  ~FakeRequestReader() override = default;
  std::string m_text;
  bool m_null;
};

// True when xmllint reads `text` as well-formed XML.
inline bool xmllintAccepts(const std::string& text) {
  char path[] = "/tmp/kxlXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  int status = std::system((std::string("xmllint --noout ") + path + " 2>/dev/null").c_str());
  std::remove(path);
  return status == 0;
}

// Reads the root element of `xml` into a new T over `context` (extra constructor
// arguments after it) and returns the read's result.
template <class T, class... Args>
int readElement(const std::string& xml, const CKxlParseContext* context, VemRef<T>& out, Args... args) {
  ParsedXml parsed(xml);
  EXPECT_NE(parsed.root(), nullptr) << xml;
  if (!parsed.root()) return -1;
  out = VemRef<T>(new T(context, args...));
  return out->read(parsed.root());
}

template <class T>
std::string writtenKxl(T* element, CFormatter* formatter = nullptr) {
  CVemUString out;
  element->appendKxl(out, formatter);
  return utf8(out);
}

// Reads `xml` with `read` (an `int(const std::string&, VemRef<T>&)` giving the read's
// result), writes the element, checks the text with xmllint, reads the text again and
// expects the same text; returns the first text.
template <class T, class Read>
std::string expectRoundTrip(const std::string& xml, Read read) {
  VemRef<T> element;
  EXPECT_EQ(read(xml, element), 1) << xml;
  if (!element) return std::string();
  const std::string first = writtenKxl(element.get());
  EXPECT_TRUE(xmllintAccepts(first)) << first;
  VemRef<T> again;
  EXPECT_EQ(read(first, again), 1) << first;
  if (again) {
    EXPECT_EQ(writtenKxl(again.get()), first);
  }
  return first;
}
