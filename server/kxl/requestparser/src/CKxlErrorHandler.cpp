// CKxlErrorHandler: the XML reader's reports of one parse as a message text.
#include "requestparser/CKxlErrorHandler.h"

#include <unicode/fmtable.h>
#include <xercesc/sax/SAXParseException.hpp>

#include <cstdint>

#include "corekit/VemFrameworks.h"

void CKxlErrorHandler::record(const char* key, const xercesc::SAXParseException& exception) {
  icu::Formattable line(static_cast<int64_t>(exception.getLineNumber()));
  icu::Formattable column(static_cast<int64_t>(exception.getColumnNumber()));
  const XMLCh* text = exception.getMessage();
  icu::Formattable message(icu::UnicodeString(text ? text : u""));
  m_message.remove();
  getMsg(m_message, "requestparser", key, &line, &column, &message);
  m_key = CVemString(key);
}

void CKxlErrorHandler::warning(const xercesc::SAXParseException& exception) {
  if (m_warning || m_error || m_fatalError) return;
  record("XML_WARNING", exception);
  m_warning = true;
}

void CKxlErrorHandler::error(const xercesc::SAXParseException& exception) {
  if (m_error || m_fatalError) return;
  record("XML_ERROR", exception);
  m_error = true;
}

void CKxlErrorHandler::fatalError(const xercesc::SAXParseException& exception) {
  if (m_error || m_fatalError) return;
  record("XML_FATALERROR", exception);
  m_fatalError = true;
}

void CKxlErrorHandler::resetErrors() {
  m_message.remove();
  m_key = CVemString("");
  m_warning = m_error = m_fatalError = false;
}
