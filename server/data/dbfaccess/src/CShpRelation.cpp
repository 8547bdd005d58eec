// CShpRelation: opening a table with its joins, selected fields, where clause and attribute
// index, and closing it.
#include "dbfaccess/CShpRelation.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unicode/fmtable.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "AttributeIndex.h"
#include "RelationLock.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFrameworks.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dbfaccess/CJoinTablesInfo.h"
#include "dbfaccess/DbfCodePages.h"
#include "dbfaccess/DbfTextHooks.h"
#include "dbfaccess/WhereClauseTranslator.h"

namespace {

std::string utf8Of(const CVemUString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::Formattable argument(const std::string& utf8) { return icu::Formattable(icu::UnicodeString::fromUTF8(utf8)); }

void logMessage(int level, const char* key, const std::string& a0, const std::string* a1 = nullptr) {
  const icu::Formattable first = argument(a0);
  const icu::Formattable second = a1 ? argument(*a1) : icu::Formattable();
  printMsg(level, "dbfaccess", key, &first, a1 ? &second : nullptr);
}

// `name` in `directory` (ending in '/'), found ignoring ASCII case when the exact name is not
// there (table names of join expressions come upper-cased); the exact path when none matches.
std::string findIgnoringCase(const std::string& directory, const std::string& name) {
  const std::string exact = directory + name;
  if (access(exact.c_str(), F_OK) == 0) return exact;
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return exact;
  std::string found = exact;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = directory + entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

// Whether another process holds a write lock on the file: it is being rewritten, and reading
// it now would read half a table.
bool lockedByWriter(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock = {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  const bool locked = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
  ::close(fd);
  return locked;
}

// Reads the header's flags byte. The production-index flag it holds is only a hint: the engine
// reads no production index, so a flag without its ".cdx" is ignored and the file never written.
bool headerReadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char flags = 0;
  const bool read = pread(fd, &flags, 1, 28) == 1;
  ::close(fd);
  return read;
}

IVemField::Type typeCode(int type, long length, long decimals) {
  switch (type) {
    case XB_FIELD_CHARACTER:
      return IVemField::TypeString;
    case XB_FIELD_DATE:
      return IVemField::TypeDate;
    case XB_FIELD_LOGICAL:
      return IVemField::TypeLogical;
    case XB_FIELD_NUMERIC:
      return decimals > 0 || length >= 10 ? IVemField::TypeDouble : IVemField::TypeInteger;
    case XB_FIELD_FLOAT:
      return IVemField::TypeDouble;
    default:
      return IVemField::TypeOther;
  }
}

std::vector<std::string> splitAtBlanks(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

CShpRelation::CShpRelation() = default;

CShpRelation::CShpRelation(int tableMode) : m_tableMode(tableMode) {}

CShpRelation::~CShpRelation() { close(); }

int CShpRelation::setCodePage(CVemUString codePage) {
  m_codePage = codePage;
  return 1;
}

std::string CShpRelation::tablePath(const std::string& table, const char* extension) const {
  return findIgnoringCase(m_directory, table + extension);
}

int CShpRelation::fail(int code, const char* key, const CVemUString* a0, const CVemUString* a1) {
  const icu::Formattable first = a0 ? icu::Formattable(*a0) : icu::Formattable();
  const icu::Formattable second = a1 ? icu::Formattable(*a1) : icu::Formattable();
  m_errorText.remove();
  getMsg(m_errorText, "dbfaccess", key, a0 ? &first : nullptr, a1 ? &second : nullptr);
  printMsg(VEM_MSG_ERROR, "dbfaccess", key, a0 ? &first : nullptr, a1 ? &second : nullptr);
  m_lastError = code;
  return code;
}

int CShpRelation::open(const CVemUString& directory, const CVemUString& table, const CVemUString& joinTables,
                       const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& joinExpression,
                       int checkChanges, int unused, int useAttributeIndex) {
  (void)unused;
  close();
  m_lastError = 0;
  m_errorText.remove();
  m_queryInvalid = 0;
  m_checkChanges = checkChanges;
  m_useAttributeIndex = useAttributeIndex;
  m_directory = utf8Of(directory);
  std::replace(m_directory.begin(), m_directory.end(), '\\', '/');
  if (!m_directory.empty() && m_directory.back() != '/') m_directory += '/';
  const std::string tableName = utf8Of(table);
  m_dbfPath = tablePath(tableName, ".dbf");
  if (lockedByWriter(m_dbfPath)) {
    m_directory.clear();
    return DBF_ERR_CHANGED;
  }
  int result;
  {
    VemLock lock(dbfaccess::relationLock());
    dbfaccess::installTextHooks();
    result = openLocked(subFields, whereClause, joinExpression, tableName);
    if (m_engine) XbEngineSetError(m_engine, XB_SUCCESS);
  }
  m_canGo = whereClause.isEmpty() && joinTables.isEmpty() ? 1 : 0;
  return result;
}

int CShpRelation::openLocked(const CVemUString& subFields, const CVemUString& whereClause,
                             const CVemUString& joinExpression, const std::string& table) {
  const CVemUString dbfPath = CVemUString::fromUTF8(m_dbfPath);
  if (!headerReadable(m_dbfPath)) {
    fail(DBF_ERR_VALIDATION, "msgVALIDATIONFAILED", &dbfPath);
    return DBF_ERR_OPEN;
  }
  if (XbEngineCreate(&m_engine) != XB_SUCCESS) {
    m_engine = nullptr;
    return DBF_ERR_OPEN;
  }
  XbEngineSetDateFormat(m_engine, "CCYYMMDD");
  if (XbTableOpen(m_engine, m_dbfPath.c_str(), &m_master) != XB_SUCCESS) {
    const std::string reason = XbEngineErrorText(m_engine);
    logMessage(VEM_MSG_ERROR, "msgTABLEREFUSED", m_dbfPath, &reason);
    m_master = nullptr;
    return DBF_ERR_OPEN;
  }
  m_codePage = dbfaccess::chooseTableCodePage(XbTableLanguageDriver(m_master), m_codePage, dbfPath);
  m_codePageText = utf8Of(m_codePage);
  dbfaccess::setCurrentCodePage(codePageText());

  if (XbRelationInit(m_master, &m_relation) != XB_SUCCESS) {
    m_relation = nullptr;
    const std::string reason = XbEngineErrorText(m_engine);
    logMessage(VEM_MSG_ERROR, "msgTABLEREFUSED", m_dbfPath, &reason);
    return DBF_ERR_OPEN;
  }
  XbRelationSetErrorAction(m_relation, XB_RELATE_SKIP);
  m_fieldCount = static_cast<int>(XbTableFieldCount(m_master)) + 2;

  if (!joinExpression.isEmpty()) {
    VemRef<CJoinTablesInfo> joins(new CJoinTablesInfo());
    if (joins->parse(joinExpression)) {
      m_joinChain.assign(1, CVemUString::fromUTF8(table));
      m_joinChain.back().toUpper();
      setRelations(CVemUString(), CVemUString::fromUTF8(table), m_relation, joins.get());
    } else {
      fail(DBF_ERR_JOIN_EXPRESSION, "msgINCORRECTJOINEXPR");
    }
  }
  setSubFields(subFields, 0);
  setQuery(whereClause);
  if (m_checkChanges == 1 || m_useAttributeIndex == 1) {
    m_watchFd = ::open(m_dbfPath.c_str(), O_RDONLY | O_CLOEXEC);
    m_saved = stampOf(m_watchFd);
  }
  if (m_useAttributeIndex == 1) maintainAttributeIndex(table);
  return m_lastError;
}

int CShpRelation::setRelations(const CVemUString& joinTables, const CVemUString& table, XbRelation master,
                               const CJoinTablesInfo* joins) {
  CVemUString current(table);
  current.toUpper();
  for (int i = 0; i < joins->getCount(); ++i) {
    const CJoinTableInfo* join = joins->getJoin(i);
    if (join->toTable != current) continue;
    if (std::find(m_joinChain.begin(), m_joinChain.end(), join->fromTable) != m_joinChain.end()) {
      return fail(DBF_ERR_JOIN_EXPRESSION, "msgJOINCYCLE", &join->fromTable);
    }
    const std::string path = tablePath(utf8Of(join->fromTable), ".dbf");
    const CVemUString pathText = CVemUString::fromUTF8(path);
    if (!headerReadable(path)) return fail(DBF_ERR_VALIDATION, "msgVALIDATIONFAILED", &pathText);
    XbTable slaveTable = nullptr;
    if (XbTableOpen(m_engine, path.c_str(), &slaveTable) != XB_SUCCESS) {
      const std::string reason = XbEngineErrorText(m_engine);
      XbEngineSetError(m_engine, XB_SUCCESS);
      logMessage(VEM_MSG_ERROR, "msgTABLEREFUSED", path, &reason);
      return fail(DBF_ERR_JOIN_OPEN, "msgOPENFAIL", &pathText);
    }
    CVemUString toField(join->toField);
    CVemUString fromField(join->fromField);
    const std::string masterExpression = toField.getCharBuffer(codePageText());
    const std::string keyField = fromField.getCharBuffer(codePageText());
    XbRelation slave = nullptr;
    if (XbRelationCreateSlave(master, slaveTable, masterExpression.c_str(), keyField.c_str(), &slave) != XB_SUCCESS) {
      XbEngineSetError(m_engine, XB_SUCCESS);
      return fail(DBF_ERR_JOIN_FIELD, "msgFIELDNOTFOUND", &join->toField, &pathText);
    }
    XbRelationSetType(slave, join->type == CVemUString("SCAN") ? XB_RELATE_SCAN : XB_RELATE_EXACT);
    m_fieldCount += static_cast<int>(XbTableFieldCount(slaveTable));
    m_joinChain.push_back(join->fromTable);
    const int result = setRelations(joinTables, join->fromTable, slave, joins);
    m_joinChain.pop_back();
    if (result != 0) return result;
  }
  return m_lastError;
}

int CShpRelation::setSubFields(const CVemUString& subFields, int unused) {
  (void)unused;
  if (m_lastError != 0) return m_lastError;
  if (!m_relation) return 0;
  const std::vector<std::string> wanted = splitAtBlanks(utf8Of(subFields));
  const bool all = wanted.size() == 1 && wanted[0] == "#ALL#";
  const auto isWanted = [&](const std::string& name) {
    return all || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
  };
  VemRef<CVemFieldCollectionImpl> fields(new CVemFieldCollectionImpl(0));
  m_fieldMap.assign(static_cast<size_t>(m_fieldCount), -1);
  m_reads.clear();
  std::vector<std::string> selected;
  const bool qualified = m_tableMode != 0 || XbRelationNext(m_relation) != nullptr;
  int running = 0;
  int index = 0;
  for (XbRelation r = m_relation; r; r = XbRelationNext(r)) {
    XbTable table = XbRelationTable(r);
    const long count = XbTableFieldCount(table);
    for (long f = 1; f <= count; ++f) {
      ++running;
      std::string name8 = XbFieldName(table, f);
      if (qualified) name8 = std::string(XbTableAlias(table)) + "." + name8;
      CVemUString name(name8.c_str(), codePageText());
      const std::string nameText = utf8Of(name);
      if (!isWanted(nameText)) continue;
      selected.push_back(nameText);
      name.toUpper();
      const long length = XbFieldLength(table, f);
      const long decimals = XbFieldDecimals(table, f);
      const IVemField::Type type = typeCode(XbFieldType(table, f), length, decimals);
      VemRef<CVemFieldImpl> field(new CVemFieldImpl(name, length, static_cast<short>(decimals), type));
      fields->set(index, field.get());
      m_fieldMap[static_cast<size_t>(index)] = running;
      m_reads.push_back({table, f, length, index, type, static_cast<int>(decimals)});
      ++index;
    }
  }
  if (!m_tableMode) {
    if (isWanted("#SHAPE#")) {
      VemRef<CVemFieldImpl> field(new CVemFieldImpl(CVemUString("#SHAPE#"), 0L, 0, IVemField::TypeShape));
      m_shapeField = index;
      fields->set(index++, field.get());
    }
    if (isWanted("#ID#")) {
      VemRef<CVemFieldImpl> field(new CVemFieldImpl(CVemUString("#ID#"), 16L, 0, IVemField::TypeRecordId));
      m_idField = index;
      fields->set(index++, field.get());
    }
  }
  if (!all) {
    for (const std::string& name : wanted) {
      if (name == "#ID#" || name == "#SHAPE#") continue;
      if (std::find(selected.begin(), selected.end(), name) == selected.end()) {
        logMessage(VEM_MSG_ERROR, "msgFLDNOTFND", name);
      }
    }
  }
  m_fields = std::move(fields);
  return 0;
}

int CShpRelation::setQuery(const CVemUString& whereClause) {
  if (whereClause.isEmpty()) return 0;
  // An escaped quote becomes the engine's concatenation of the quote character.
  CVemUString clause(whereClause);
  clause.findAndReplace(CVemUString("''"), CVemUString("'+CHR(39)+'"));
  const char* text = clause.getCharBuffer(codePageText());
  std::string expression;
  bool translated = false;
  try {
    translated = dbfaccess::translateWhereClause(text ? text : "", expression);
  } catch (const std::bad_alloc&) {
    translated = false;
  }
  if (!translated || !m_relation || XbRelationSetQuery(m_relation, expression.c_str()) != XB_SUCCESS) {
    if (m_engine) XbEngineSetError(m_engine, XB_SUCCESS);
    m_queryInvalid = 1;
    return fail(DBF_ERR_INVALID_SQL, "msgINVALIDSQL", &whereClause);
  }
  return 0;
}

void CShpRelation::maintainAttributeIndex(const std::string& table) {
  const std::string path = tablePath(table, ".aax");
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    logMessage(VEM_MSG_INFO1, "msgCREATEATTRINDEX", path);
  } else {
    std::string reason;
    if (!dbfaccess::openAttributeIndex(path, reason)) {
      logMessage(VEM_MSG_WARNING, "msgCANNOTOPENATTRINDEX", path);
      return;
    }
    if (stampOf(path).ticks >= m_saved.ticks) {
      m_indexPath = path;
      return;
    }
    std::remove(path.c_str());
    logMessage(VEM_MSG_INFO1, "msgRECREATEATTRINDEX", path);
  }
  if (createIndex(m_master, path) != 0) logMessage(VEM_MSG_WARNING, "msgCANNOTCREATEATTRINDEX", path);
}

int CShpRelation::createIndex(XbTable table, const std::string& indexPath) {
  if (!m_indexPath.empty()) return 0;
  std::string reason;
  bool written = false;
  try {
    written = dbfaccess::writeAttributeIndex(table, indexPath, reason);
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  }
  if (m_engine) XbEngineSetError(m_engine, XB_SUCCESS);
  if (!written) {
    logMessage(VEM_MSG_ERROR, "msgTABLEREFUSED", indexPath, &reason);
    return DBF_ERR_OPEN;
  }
  m_indexPath = indexPath;
  return 0;
}

void CShpRelation::closeIndex() { m_indexPath.clear(); }

void CShpRelation::close() {
  VemLock lock(dbfaccess::relationLock());
  if (m_engine) {
    if (dbfaccess::currentCodePage() == m_codePageText.c_str()) dbfaccess::setCurrentCodePage(nullptr);
    XbEngineFree(m_engine);
  }
  closeIndex();
  if (m_watchFd >= 0) ::close(m_watchFd);
  m_watchFd = -1;
  m_engine = nullptr;
  m_master = nullptr;
  m_relation = nullptr;
  m_fields.reset();
  m_fieldMap.clear();
  m_reads.clear();
  m_dates.clear();
  m_rowChecked = false;
  m_joinChain.clear();
  m_directory.clear();
  m_fieldCount = 0;
  m_shapeField = -1;
  m_idField = -1;
}

IVemFieldCollection* CShpRelation::getFields() const { return m_fields.shareRef(); }

IVemField* CShpRelation::getField(int number) const {
  // Running numbers start at 1; the map's -1 marks the pseudo-fields, which have none.
  if (!m_fields || number < 1) return nullptr;
  for (size_t i = 0; i < m_fieldMap.size(); ++i) {
    if (m_fieldMap[i] == number) return m_fields->get(static_cast<int>(i));
  }
  return nullptr;
}
