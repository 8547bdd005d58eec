// An XML text parsed for a test, with its root element.
#pragma once
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <string>

class ParsedXml {
 public:
  explicit ParsedXml(const std::string& text) : m_text(text) {
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(m_text.data()), m_text.size(), u"test");
    m_parser.parse(source);
  }
  const xercesc::DOMElement& root() const { return *m_parser.getDocument()->getDocumentElement(); }

 private:
  std::string m_text;
  mutable xercesc::XercesDOMParser m_parser;
};
