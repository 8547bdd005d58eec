// Shared helpers of the parser and element tests: the shared recording sink, a request reader
// double, the xmllint check, reading an element from a snippet and writing it back, and the
// round trip of read, write and read again.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "KxlTestSupport.h"
#include "corekit/IVemRequestReader.h"
#include "corekit/VemRef.h"
#include "requestparser/KxlElementFactories.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/RunTool.h"

using vemtest::WithRecordingSink;

// The container's request reader for one request text (null text allowed).
class FakeRequestReader : public IVemRequestReader {
  VEM_REFCOUNT_IMPL
 public:
  explicit FakeRequestReader(const char* text) : m_text(text ? text : ""), m_null(text == nullptr) {}
  void* queryInterface(long id) override {
    if (id != IID_IVemObject) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  // The reading operations behave as the container's reader does; the parser reads the whole text.
  int getChar(char* out) override {
    if (m_null) return 0;
    *out = m_text.c_str()[m_position];
    if (m_position == m_text.size()) return 0;
    ++m_position;
    return 1;
  }
  void ungetChar(int c) override {
    if (m_position > 0) m_text[--m_position] = static_cast<char>(c);
  }
  int isWideText() override { return 0; }
  int isWholeText() override { return 1; }
  const char* getRequestText() override { return m_null ? nullptr : m_text.c_str(); }

 private:
  ~FakeRequestReader() override = default;
  std::string m_text;
  bool m_null;
  size_t m_position = 0;
};

// Success when xmllint reads `text` as well-formed XML; otherwise xmllint's complaint.
inline ::testing::AssertionResult xmllintAccepts(const std::string& text) {
  const vemtest::ToolRun run = vemtest::runTool("xmllint --noout -", text);
  if (run.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint: " << run.errors;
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
