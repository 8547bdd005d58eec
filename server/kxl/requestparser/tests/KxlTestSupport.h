// Shared helpers of the request parser tests: formatters, UTF-8 views of texts (from the shared
// test helpers), Xerces-C set-up and documents read for the element readers or as DOM trees.
#pragma once
#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>
#include <string>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/KxlDocument.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

inline VemRef<CFormatter> formatterFor(const char* language, const char* country) {
  return VemRef<CFormatter>(new CFormatter(CVemUString(language), CVemUString(country), CVemUString("")));
}

// Initialises Xerces-C for the lifetime of the test program, as a hosting process does.
class XercesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

// A document read into the tree the element readers take.
class ParsedXml {
 public:
  explicit ParsedXml(const std::string& text) : m_document(kxl::readDocument(text.data(), text.size())) {}
  const kxl::Node* root() const { return m_document ? m_document->getDocumentElement() : nullptr; }

 private:
  std::unique_ptr<kxl::Document> m_document;
};

// A document read by Xerces-C's DOM parser, for the tests of what is handed out as DOM.
class ParsedDom {
 public:
  explicit ParsedDom(const std::string& text) : m_parser(new xercesc::XercesDOMParser) {
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "test");
    m_parser->parse(input);
  }
  xercesc::DOMDocument* document() const { return m_parser->getDocument(); }
  xercesc::DOMElement* root() const { return document() ? document()->getDocumentElement() : nullptr; }

 private:
  std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};
