// The attribute-table access of the shapefile libraries: one dBASE table of a directory, with
// further tables of that directory joined to it, the selected fields, a where clause, an
// optional attribute index (".aax") and detection of a rewrite of the table after it was opened.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemDate.h"
#include "dataobjects/IVemField.h"
#include "dbfaccess/dbfaccess_export.h"
#include "xbase/XBase.h"

class CJoinTablesInfo;
class CVemVariantCollection;

// Error codes kept as the last error and answered by open.
enum DbfRelationError : int {
  DBF_ERR_OPEN = -1,                 // the engine did not open the table (answered by open only)
  DBF_ERR_CHANGED = -2,              // the table is locked by a writer (open) or changed since open
  DBF_ERR_JOIN_OPEN = -100,          // a joined table cannot be opened
  DBF_ERR_JOIN_EXCLUSIVE = -101,     // kept for callers: join keys are built in memory, never in the file
  DBF_ERR_JOIN_ADD_TAG = -102,       // kept for callers, as above
  DBF_ERR_JOIN_CREATE_INDEX = -103,  // kept for callers, as above
  DBF_ERR_JOIN_FIELD = -104,         // the join's to field cannot key the joined table
  DBF_ERR_INVALID_SQL = -105,        // the where clause is not a valid expression
  DBF_ERR_VALIDATION = -106,         // the table header cannot be read
  DBF_ERR_JOIN_EXPRESSION = -107     // the join expression is malformed
};

// Navigation answer: no (further) record.
constexpr int DBF_END = 3;

// A relation is used by one thread at a time; all engine work of all relations runs under one
// process-wide lock, because the engine's text hooks read the process-wide current code page.
// A relation holds engine handles of its own and is therefore not copyable.
class DBFACCESS_EXPORT CShpRelation {
 public:
  VEM_CLASS_ALLOCATOR

  // Record mode: field names are bare (alias-qualified only with joins), "#SHAPE#" and "#ID#"
  // may be selected.
  CShpRelation();
  // Table mode when `tableMode` is not 0: every name carries the table alias, no pseudo-fields.
  explicit CShpRelation(int tableMode);
  ~CShpRelation();
  CShpRelation(const CShpRelation&) = delete;
  CShpRelation& operator=(const CShpRelation&) = delete;

  // The code page used when the table header names none; before open. Answers 1.
  int setCodePage(CVemUString codePage);

  // Opens <directory>/<table>.dbf (both separators read; the table's base name without
  // extension). `joinTables` only decides canGo; `subFields` is a blank-separated field list
  // ("#ALL#" alone: every field with "#SHAPE#" and "#ID#"); `whereClause` and `joinExpression`
  // in the request language. `checkChanges` makes later calls detect a rewrite of the table;
  // `useAttributeIndex` keeps <table>.aax up to date. 0, DBF_ERR_OPEN when the table cannot be
  // opened, DBF_ERR_CHANGED when another process holds a write lock on it, else the last error
  // (the table stays open after join and where-clause errors). Never writes to the table.
  int open(const CVemUString& directory, const CVemUString& table, const CVemUString& joinTables,
           const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& joinExpression,
           int checkChanges, int unused, int useAttributeIndex);
  // Releases everything held in the engine; harmless when repeated.
  void close();

  // The first / next qualifying row: 0, DBF_END, or the engine's negative code. DBF_END at once
  // when closed, changed or when the where clause was invalid.
  int top();
  int next();
  // 1 when positioning by row id gives the rows walking gives (no where clause, no joins).
  int canGo() const { return m_canGo; }
  // Positions the master table on record `rowId` (joined tables stay): 0 when closed,
  // DBF_END when changed, else the engine's result.
  int go(long rowId);
  long getRowId() const { return m_rowId; }
  // Fills `values` (one slot per selected field) for the current row: 1, or 0 when closed,
  // changed, or when `values` has fewer slots than there are fields.
  int readFields(CVemVariantCollection& values);

  // The selected fields with a reference; null before open.
  IVemFieldCollection* getFields() const;
  // The selected field whose running number (from 1 over all tables) is `number`, with a
  // reference; null when none.
  IVemField* getField(int number) const;
  int getShapeFieldNumber() const { return m_shapeField; }
  int getIdFieldNumber() const { return m_idField; }
  int getLastError() const { return m_lastError; }
  void getErrorMsg(CVemUString& text) const { text = m_errorText; }

  // The table's last-write time (100-ns ticks since 1970) in two halves; 0 and 0 when closed.
  void getLastWriteTime(unsigned long& low, unsigned long& high) const;
  // The same for the open attribute index.
  void getIndexLastWriteTime(unsigned long& low, unsigned long& high) const;
  // 1 (with the last error DBF_ERR_CHANGED) when change checking is on and the table was
  // rewritten since open, else 0.
  int isChanged();

 protected:
  int setSubFields(const CVemUString& subFields, int unused);
  int setQuery(const CVemUString& whereClause);
  int setRelations(const CVemUString& joinTables, const CVemUString& table, XbRelation master,
                   const CJoinTablesInfo* joins);
  // Writes the attribute index of `table` at `indexPath` (one tag per field): 0 or an error.
  int createIndex(XbTable table, const std::string& indexPath);
  void closeIndex();

 private:
  // How readFields reads one selected table field.
  struct FieldRead {
    XbTable table;
    long field;
    long length;
    int slot;
    IVemField::Type type;
    int decimals;
  };
  // What identifies one state of the table file: a rewrite in place changes the time or the
  // size, a replacement leaves the file the relation watches without a name (no links).
  struct FileStamp {
    int64_t ticks = 0;
    int64_t size = -1;
    bool linked = false;
    bool operator==(const FileStamp& other) const {
      return ticks == other.ticks && size == other.size && linked == other.linked;
    }
  };

  DBFACCESS_NO_EXPORT int openLocked(const CVemUString& subFields, const CVemUString& whereClause,
                                     const CVemUString& joinExpression, const std::string& table);
  DBFACCESS_NO_EXPORT void maintainAttributeIndex(const std::string& table);
  DBFACCESS_NO_EXPORT int step(bool first);
  // Formats `key` into the error text, logs it at VEM_MSG_ERROR and sets `code`.
  DBFACCESS_NO_EXPORT int fail(int code, const char* key, const CVemUString* a0 = nullptr,
                               const CVemUString* a1 = nullptr);
  DBFACCESS_NO_EXPORT const char* codePageText() const {
    return m_codePageText.empty() ? nullptr : m_codePageText.c_str();
  }
  DBFACCESS_NO_EXPORT std::string tablePath(const std::string& table, const char* extension) const;
  DBFACCESS_NO_EXPORT static FileStamp stampOf(const struct stat& status);
  DBFACCESS_NO_EXPORT static FileStamp stampOf(const std::string& path);
  DBFACCESS_NO_EXPORT static FileStamp stampOf(int fd);

  std::string m_directory;  // UTF-8, ends in '/'; empty when closed
  std::string m_dbfPath;
  // The table file as opened, watched for a rewrite: asking an open file costs no path lookup.
  int m_watchFd = -1;
  std::string m_indexPath;  // the open attribute index, or empty
  XbEngine m_engine = nullptr;
  XbTable m_master = nullptr;
  XbRelation m_relation = nullptr;
  VemRef<IVemFieldCollection> m_fields;
  int m_fieldCount = 0;
  int m_shapeField = -1;
  int m_idField = -1;
  int m_canGo = 0;
  int m_queryInvalid = 0;
  int m_tableMode = 0;
  CVemUString m_codePage;
  std::string m_codePageText;
  std::vector<int> m_fieldMap;
  std::vector<FieldRead> m_reads;
  // Dates already made, by their stored "CCYYMMDD" number: making one goes through a calendar,
  // which costs more than reading the rest of a row.
  std::unordered_map<int, CVemDate> m_dates;
  // Tables on the chain from the master to the table being joined: a join back to one of them
  // would join without end.
  std::vector<CVemUString> m_joinChain;
  FileStamp m_saved;
  // Whether the table was found unchanged after the current row was read.
  bool m_rowChecked = false;
  int m_lastError = 0;
  CVemUString m_errorText;
  long m_rowId = 1;
  int m_checkChanges = 1;
  int m_useAttributeIndex = 0;
};
