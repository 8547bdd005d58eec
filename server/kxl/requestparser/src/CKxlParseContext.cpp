// CKxlParseContext: the per-request settings that elements copy, and the version rule
// that picks the default separators.
#include "requestparser/CKxlParseContext.h"

CKxlParseContext::CKxlParseContext(CFormatter* formatter)
    : m_formatter(formatter), m_mapUnits(new CMapUnits), m_version("1.0") {
  if (m_formatter) m_formatter->addRef();
}

CKxlParseContext::CKxlParseContext(const CKxlParseContext* other) {
  if (other) {
    *this = *other;
    return;
  }
  m_mapUnits = new CMapUnits;
  m_version = CVemUString("1.0");
}

CKxlParseContext::CKxlParseContext(const CKxlParseContext& other) { *this = other; }

CKxlParseContext& CKxlParseContext::operator=(const CKxlParseContext& other) {
  if (this == &other) return *this;
  // References are taken before the old ones go, so that sharing one object is safe.
  if (other.m_formatter) other.m_formatter->addRef();
  if (other.m_mapUnits) other.m_mapUnits->addRef();
  if (m_formatter) m_formatter->release();
  if (m_mapUnits) m_mapUnits->release();
  m_formatter = other.m_formatter;
  m_mapUnits = other.m_mapUnits;
  m_version = other.m_version;
  m_coordSeparator = other.m_coordSeparator;
  m_tupleSeparator = other.m_tupleSeparator;
  m_separatorsFixed = other.m_separatorsFixed;
  m_dpi = other.m_dpi;
  return *this;
}

CKxlParseContext::~CKxlParseContext() {
  if (m_formatter) m_formatter->release();
  if (m_mapUnits) m_mapUnits->release();
}

void CKxlParseContext::renewMapUnits() {
  CMapUnits* units = new CMapUnits;
  if (m_mapUnits) m_mapUnits->release();
  m_mapUnits = units;
}

CFormatter* CKxlParseContext::getFormatter() const {
  if (m_formatter) m_formatter->addRef();
  return m_formatter;
}

void CKxlParseContext::setVersion(const UChar* text, long length) {
  if (text && length != 0)
    m_version = icu::UnicodeString(text, length < 0 ? -1 : static_cast<int32_t>(length));
  else
    m_version.remove();
  if (m_version.isEmpty()) m_version = CVemUString("1.0");
  if (m_separatorsFixed) return;
  // Requests before version 1.1 wrote coordinates as "x,y,x,y"; later ones as "x y;x y".
  if (m_version.compare(icu::UnicodeString(u"1.1")) < 0) {
    m_coordSeparator = u',';
    m_tupleSeparator = u',';
  } else {
    m_coordSeparator = u' ';
    m_tupleSeparator = u';';
  }
}

void CKxlParseContext::setSeparators(UChar coordSeparator, UChar tupleSeparator) {
  m_coordSeparator = coordSeparator;
  m_tupleSeparator = tupleSeparator;
  m_separatorsFixed = 1;
}
