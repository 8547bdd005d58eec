// CVemGCIndexEntry: reading an INDEX element and opening, filling and closing its index.
#include "geoindexservice/CVemGCIndexEntry.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "XmlText.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFrameworks.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/IVemRow.h"

namespace {

constexpr int kLongestName = 8;

// Decimal text as the descriptor means it: leading digits count, anything else gives 0.
long sequenceNumberOf(const char* text) {
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  return errno == ERANGE ? 0 : value;
}

}  // namespace

CVemGCIndexEntry::CVemGCIndexEntry(MTCH_Library* library, MTCH_MasterIndex* master)
    : m_wrapper(MTCHWrapper::create(library, master)) {}

CVemGCIndexEntry::~CVemGCIndexEntry() {
  if (m_handle && m_wrapper) m_wrapper->dbClose(&m_handle);
}

bool CVemGCIndexEntry::parse(const XERCES_CPP_NAMESPACE::DOMElement* element) {
  if (!element || !XERCES_CPP_NAMESPACE::XMLString::equals(element->getTagName(), u"INDEX")) return false;
  const CVemUString name = geoindexservice::attributeText(element, u"name");
  if (name.length() == 0 || name.length() > kLongestName) return false;
  m_name = CVemString(name);
  m_sequenceNumber = geoindexservice::attributeBytes(element, u"seqnumber");
  m_sequence = sequenceNumberOf(m_sequenceNumber);
  if (m_sequence < 1 || m_sequence > 256) {
    printMsg(VEM_MSG_ERROR, "geoindexservice", "msgBADSEQNUM");
    return false;
  }
  m_hashKind = geoindexservice::attributeBytes(element, u"hash");
  // Exact texts: "Soundex" is not "soundex".
  if (std::strcmp(m_hashKind, "soundex") != 0) m_hashKind = "random";
  m_duplicate = geoindexservice::attributeBytes(element, u"duplicate");
  if (std::strcmp(m_duplicate, "false") == 0) {
    m_duplicateMode = 1;
  } else {
    m_duplicate = "true";
    m_duplicateMode = 2;
  }
  m_fieldNames.clear();
  const XERCES_CPP_NAMESPACE::DOMNodeList* fields = element->getElementsByTagName(u"FIELD");
  for (XMLSize_t i = 0; fields && i < fields->getLength(); ++i) {
    const auto* field = static_cast<const XERCES_CPP_NAMESPACE::DOMElement*>(fields->item(i));
    m_fieldNames.add(geoindexservice::attributeBytes(field, u"name"));
  }
  if (m_fieldNames.getCount() == 0) {
    printMsg(VEM_MSG_ERROR, "geoindexservice", "msgNOFIELD");
    return false;
  }
  return true;
}

bool CVemGCIndexEntry::open(const CVemString& definition, long recordCount) {
  if (!m_wrapper) return false;
  if (m_handle) m_wrapper->dbClose(&m_handle);
  int code = MTCH_OK;
  const char kind = std::strcmp(m_hashKind, "soundex") == 0 ? 'S' : 'R';
  m_handle = m_wrapper->dbOpen(m_name, kind, 'S', &code, matcher::kDefaultKeyLength, matcher::kDefaultMaxTerms,
                               matcher::kDefaultMaxWords, definition, kGCIndexProductStamp, 1);
  if (!m_handle) return false;
  if (recordCount != 0) m_wrapper->dbSetNumRecords(m_handle, recordCount);
  return true;
}

bool CVemGCIndexEntry::readValue(IVemRow* row, const CVemString& field, CVemString& value) const {
  const int position = row->find(CVemUString(static_cast<const char*>(field)));
  if (position < 0) return false;
  VemRef<CVemVariant> variant(row->getValue(position));
  if (!variant) return false;
  value = CVemString(variant->toString());
  value.trim(' ');
  return true;
}

// One field: its value is the key. Two fields: the first value, and the second under the same id
// when it differs from the first (an unreadable first value counts as empty). More fields only
// widen what the feature class reads.
void CVemGCIndexEntry::insertRow(IVemRow* row, long featureId) {
  if (!m_handle || !row) return;
  const int fields = m_fieldNames.getCount();
  if (fields > 2) return;
  CVemString first;
  if (readValue(row, m_fieldNames.get(0), first)) m_wrapper->dbInsert(m_handle, first, featureId, m_duplicateMode);
  if (fields < 2) return;
  CVemString second;
  if (readValue(row, m_fieldNames.get(1), second) && std::strcmp(first, second) != 0)
    m_wrapper->dbInsert(m_handle, second, featureId, m_duplicateMode);
}

bool CVemGCIndexEntry::close() {
  if (!m_handle) return true;
  return m_wrapper->dbClose(&m_handle) != 0;
}

void CVemGCIndexEntry::appendDefinitionLine(CVemString& text) const {
  // The number as converted, so that " 7" or "7 " reads as the 7 it was taken for.
  text += "INDEX ";
  text += std::to_string(m_sequence).c_str();
  text += ' ';
  text += m_name;
  text += '\n';
}

void CVemGCIndexEntry::appendFieldNames(CVemUString& text) const {
  for (int i = 0; i < m_fieldNames.getCount(); ++i) {
    text += CVemUString(static_cast<const char*>(m_fieldNames.get(i)));
    text += CVemUString(" ");
  }
}
