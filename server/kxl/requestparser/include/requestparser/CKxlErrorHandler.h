// Receives the XML reader's warnings and errors during one parse and keeps the text
// of the one that decides the parse.
#pragma once
#include <xercesc/sax/ErrorHandler.hpp>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT CKxlErrorHandler : public xercesc::ErrorHandler {
 public:
  VEM_CLASS_ALLOCATOR

  CKxlErrorHandler() = default;
  ~CKxlErrorHandler() override = default;

  // The first report is kept, except that an error or fatal error replaces a warning
  // seen before it: a warning must not hide that the document is broken.
  void warning(const xercesc::SAXParseException& exception) override;
  void error(const xercesc::SAXParseException& exception) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  void resetErrors() override;

  // The formatted text ("XML_WARNING", "XML_ERROR" or "XML_FATALERROR" with line,
  // column and the reader's own message) and its key.
  const CVemUString& getMessage() const { return m_message; }
  const CVemString& getKey() const { return m_key; }
  bool sawWarning() const { return m_warning; }
  bool sawError() const { return m_error; }
  bool sawFatalError() const { return m_fatalError; }

 private:
  void record(const char* key, const xercesc::SAXParseException& exception);

  CVemUString m_message;
  CVemString m_key;
  bool m_warning = false;
  bool m_error = false;
  bool m_fatalError = false;
};
