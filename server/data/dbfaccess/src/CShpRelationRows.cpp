// CShpRelation: walking the qualifying rows, reading their fields, and noticing a rewrite of the
// table since it was opened.
#include <sys/stat.h>

#include "CodePageText.h"
#include "RelationLock.h"
#include "dataobjects/CVemDate.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dbfaccess/CShpRelation.h"
#include "dbfaccess/DbfTextHooks.h"

namespace dbfaccess {

VemMutex& relationLock() {
  // Never destroyed: relations held by static objects may still close while the process ends.
  static VemMutex* lock = new VemMutex();
  return *lock;
}

}  // namespace dbfaccess

namespace {

constexpr size_t kKeptDates = 4096;

// The value slot `index`, made when the collection has none there.
CVemVariant* slotOf(CVemVariantCollection& values, int index) {
  VemRef<CVemVariant> value(values.get(index));
  if (!value) {
    value.reset(new CVemVariant());
    values.set(index, value.get());
  }
  return value.get();  // the collection keeps it alive
}

// The digits of `text` as a number; -1 when one of them is not a digit (a blank date).
int digits(const char* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

CShpRelation::FileStamp CShpRelation::stampOf(const struct stat& status) {
  FileStamp stamp;
  // 100-ns ticks, like the last-write times the relation's callers compare.
  stamp.ticks = static_cast<int64_t>(status.st_mtim.tv_sec) * 10000000 + status.st_mtim.tv_nsec / 100;
  stamp.size = static_cast<int64_t>(status.st_size);
  stamp.linked = status.st_nlink > 0;
  return stamp;
}

CShpRelation::FileStamp CShpRelation::stampOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? stampOf(status) : FileStamp();
}

CShpRelation::FileStamp CShpRelation::stampOf(int fd) {
  struct stat status;
  return fd >= 0 && fstat(fd, &status) == 0 ? stampOf(status) : FileStamp();
}

void CShpRelation::getLastWriteTime(unsigned long& low, unsigned long& high) const {
  const int64_t ticks = m_master ? stampOf(m_dbfPath).ticks : 0;
  low = static_cast<unsigned long>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  high = static_cast<unsigned long>(static_cast<uint64_t>(ticks) >> 32);
}

void CShpRelation::getIndexLastWriteTime(unsigned long& low, unsigned long& high) const {
  const int64_t ticks = m_indexPath.empty() ? 0 : stampOf(m_indexPath).ticks;
  low = static_cast<unsigned long>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
  high = static_cast<unsigned long>(static_cast<uint64_t>(ticks) >> 32);
}

int CShpRelation::isChanged() {
  if (m_checkChanges != 1 || !m_master) return 0;
  // The size counts too: a rewrite within the file system's clock tick keeps the time.
  if (stampOf(m_watchFd) == m_saved) return 0;
  m_lastError = DBF_ERR_CHANGED;
  return 1;
}

int CShpRelation::top() { return step(true); }

int CShpRelation::next() { return step(false); }

// The table is checked once the row is read, not before: every byte of the row was then read
// from the table as it was opened, so readFields on that row needs no check of its own, and a
// row read from a rewritten table is never handed out.
int CShpRelation::step(bool first) {
  m_rowChecked = false;
  if (!m_master || m_lastError == DBF_ERR_CHANGED) return DBF_END;
  long result;
  {
    VemLock lock(dbfaccess::relationLock());
    dbfaccess::setCurrentCodePage(codePageText());
    if (m_queryInvalid) return DBF_END;
    result = first ? XbRelationTop(m_relation) : XbRelationSkip(m_relation);
    m_rowId = XbTableRecNo(m_master);
    if (first || result < 0) XbEngineSetError(m_engine, XB_SUCCESS);
  }
  if (isChanged()) return DBF_END;
  m_rowChecked = result == XB_SUCCESS;
  return static_cast<int>(result);
}

int CShpRelation::go(long rowId) {
  m_rowChecked = false;
  if (!m_master) return 0;
  if (m_lastError == DBF_ERR_CHANGED) return DBF_END;
  long result;
  {
    VemLock lock(dbfaccess::relationLock());
    result = XbTableGo(m_master, rowId);
    m_rowId = rowId;
    if (result != XB_SUCCESS) XbEngineSetError(m_engine, XB_SUCCESS);
  }
  if (isChanged()) return DBF_END;
  m_rowChecked = result == XB_SUCCESS;
  return static_cast<int>(result);
}

int CShpRelation::readFields(CVemVariantCollection& values) {
  if (!m_master || m_lastError == DBF_ERR_CHANGED || (!m_rowChecked && isChanged())) return 0;
  if (!m_fields || values.getCount() < m_fields->getCount()) return 0;
  if (m_idField >= 0) *slotOf(values, m_idField) = static_cast<long>(m_rowId);
  VemLock lock(dbfaccess::relationLock());
  const char* codePage = codePageText();
  dbfaccess::setCurrentCodePage(codePage);
  thread_local icu::UnicodeString text;
  for (const FieldRead& read : m_reads) {
    CVemVariant* value = slotOf(values, read.slot);
    switch (read.type) {
      case IVemField::TypeInteger:
        *value = XbFieldLong(read.table, read.field);
        break;
      case IVemField::TypeDouble:
        *value = XbFieldDouble(read.table, read.field);
        value->setPrecision(read.decimals);
        break;
      case IVemField::TypeString:
        dbfaccess::toUnicode(XbFieldRaw(read.table, read.field), static_cast<int32_t>(read.length), codePage, text);
        *value = CVemUString(text);
        break;
      case IVemField::TypeDate: {
        const char* raw = XbFieldRaw(read.table, read.field);
        const int year = read.length >= 8 ? digits(raw, 4) : -1;
        const int month = read.length >= 8 ? digits(raw + 4, 2) : -1;
        const int day = read.length >= 8 ? digits(raw + 6, 2) : -1;
        if (year > 0 && month > 0 && day > 0) {
          const int key = year * 10000 + month * 100 + day;
          auto known = m_dates.find(key);
          if (known == m_dates.end()) {
            if (m_dates.size() >= kKeptDates) m_dates.clear();
            known = m_dates.emplace(key, CVemDate(year, month, day, 0, 0, 0)).first;
          }
          *value = known->second;
        } else {
          values.set(read.slot, nullptr);
        }
        break;
      }
      case IVemField::TypeLogical: {
        const char flag = read.length > 0 ? XbFieldRaw(read.table, read.field)[0] : ' ';
        if (flag == 'T' || flag == 'Y') {
          *value = 1;
        } else if (flag == 'F' || flag == 'N') {
          *value = 0;
        } else {
          values.set(read.slot, nullptr);
        }
        break;
      }
      default:
        break;  // memo and other kinds: the caller's value stays
    }
  }
  return 1;
}
