// CKxlParseContext: the per-request settings that elements copy, and the version rule
// that picks the default separators.
#include "requestparser/CKxlParseContext.h"

CKxlParseContext::CKxlParseContext(CFormatter* formatter)
    : m_formatter(VemRef<CFormatter>::share(formatter)),
      m_mapUnits(new CMapUnits),
      m_refusal(new CKxlRefusal),
      m_version("1.0") {}

CKxlParseContext::CKxlParseContext(const CKxlParseContext* other) {
  if (other) {
    *this = *other;
    return;
  }
  m_mapUnits.reset(new CMapUnits);
  m_refusal.reset(new CKxlRefusal);
  m_version = CVemUString("1.0");
}

void CKxlParseContext::renewMapUnits() { m_mapUnits.reset(new CMapUnits); }

void CKxlParseContext::renewRefusal() { m_refusal.reset(new CKxlRefusal); }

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
