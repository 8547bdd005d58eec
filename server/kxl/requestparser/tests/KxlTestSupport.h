// Shared helpers of the request parser tests: formatters, UTF-8 views of texts (from the shared
// test helpers) and Xerces-C set-up for the tests that build DOM trees.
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

// A parsed document; the parser owns it.
class ParsedXml {
 public:
  explicit ParsedXml(const std::string& text) : m_parser(new xercesc::XercesDOMParser) {
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "test");
    m_parser->parse(input);
  }
  xercesc::DOMDocument* document() const { return m_parser->getDocument(); }
  xercesc::DOMElement* root() const { return document() ? document()->getDocumentElement() : nullptr; }

 private:
  std::unique_ptr<xercesc::XercesDOMParser> m_parser;
};
