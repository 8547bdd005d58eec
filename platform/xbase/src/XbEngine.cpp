// Engine instances, tables and field access of the engine's C calls.
#include <algorithm>
#include <cstring>

#include "XbGuard.h"
#include "XbRecords.h"
#include "XbText.h"
#include "xbase/XBase.h"

using xbase::guarded;

namespace {

const xbase::DbfField* fieldOf(XbTable table, long field) {
  if (!table || field < 1 || static_cast<size_t>(field) > table->file.fields().size()) return nullptr;
  return &table->file.fields()[static_cast<size_t>(field - 1)];
}

std::string aliasOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

bool relationReads(const _XbRelationRecord& relation, XbTable table) {
  if (relation.table == table) return true;
  if (relation.masterExpression && relation.masterExpression->reads(table)) return true;
  if (relation.query && relation.query->reads(table)) return true;
  for (const auto& slave : relation.slaves) {
    if (relationReads(*slave, table)) return true;
  }
  return false;
}

bool tableInUse(XbEngine engine, XbTable table) {
  for (const auto& relation : engine->relations) {
    if (relationReads(*relation, table)) return true;
  }
  for (const auto& expr : engine->expressions) {
    if (expr->expression->reads(table)) return true;
  }
  return false;
}

}  // namespace

extern "C" {

long XbEngineCreate(XbEngine* engine) {
  if (!engine) return XB_ERR_PARAM;
  return guarded(nullptr, [&] {
    *engine = new _XbEngineRecord();
    return XB_SUCCESS;
  });
}

long XbEngineFree(XbEngine engine) {
  if (!engine) return XB_ERR_PARAM;
  // Relations and expressions read their tables: they go first.
  engine->relations.clear();
  engine->expressions.clear();
  engine->tables.clear();
  delete engine;
  return XB_SUCCESS;
}

long XbEngineError(XbEngine engine) { return engine ? engine->error : XB_ERR_PARAM; }

long XbEngineSetError(XbEngine engine, long code) {
  if (!engine) return XB_ERR_PARAM;
  const long previous = engine->error;
  engine->error = code;
  if (code == XB_SUCCESS) engine->errorText.clear();
  return previous;
}

const char* XbEngineErrorText(XbEngine engine) { return engine ? engine->errorText.c_str() : ""; }

long XbEngineSetDateFormat(XbEngine engine, const char* picture) {
  if (!engine || !picture) return XB_ERR_PARAM;
  return guarded(engine, [&] {
    const std::string text(picture);
    for (const char* part : {"YY", "MM", "DD"}) {
      if (text.find(part) == std::string::npos) {
        return engine->fail(XB_ERR_PARAM, std::string("the date picture lacks ") + part);
      }
    }
    engine->datePicture = text;
    return engine->succeed();
  });
}

long XbTableOpen(XbEngine engine, const char* path, XbTable* table) {
  if (!engine || !path || !table) return XB_ERR_PARAM;
  *table = nullptr;
  return guarded(engine, [&] {
    auto record = std::make_unique<_XbTableRecord>();
    record->engine = engine;
    record->path = path;
    record->alias = aliasOf(record->path);
    std::string reason;
    const long code = record->file.open(record->path, reason);
    if (code != XB_SUCCESS) return engine->fail(code, reason);
    // Handed out only once the engine holds it: a failed insertion leaves nothing dangling.
    engine->tables.push_back(std::move(record));
    *table = engine->tables.back().get();
    return engine->succeed();
  });
}

long XbTableClose(XbTable table) {
  if (!table) return XB_ERR_PARAM;
  XbEngine engine = table->engine;
  if (tableInUse(engine, table)) {
    return engine->fail(XB_ERR_RELATE, "table " + table->alias + " is read by a relation or an expression");
  }
  engine->tables.remove_if([&](const std::unique_ptr<_XbTableRecord>& t) { return t.get() == table; });
  return engine->succeed();
}

const char* XbTableAlias(XbTable table) { return table ? table->alias.c_str() : ""; }
int XbTableLanguageDriver(XbTable table) { return table ? table->file.languageDriver() : 0; }
int XbTableFlags(XbTable table) { return table ? table->file.flags() : 0; }
long XbTableRecordCount(XbTable table) { return table ? static_cast<long>(table->file.recordCount()) : XB_ERR_PARAM; }
long XbTableRecNo(XbTable table) { return table ? static_cast<long>(table->file.recNo()) : XB_ERR_PARAM; }

long XbTableGo(XbTable table, long recNo) {
  if (!table) return XB_ERR_PARAM;
  XbEngine engine = table->engine;
  return guarded(engine, [&] {
    if (recNo < 1 || static_cast<unsigned long>(recNo) > table->file.recordCount()) {
      return engine->fail(XB_ERR_RECORD, "record " + std::to_string(recNo) + " is not in " + table->alias);
    }
    std::string reason;
    const long code = table->file.go(static_cast<uint32_t>(recNo), reason);
    return code == XB_SUCCESS ? engine->succeed() : engine->fail(code, reason);
  });
}

int XbTableDeleted(XbTable table) { return table && table->file.record()[0] == '*' ? 1 : 0; }

long XbTableFieldCount(XbTable table) { return table ? static_cast<long>(table->file.fields().size()) : XB_ERR_PARAM; }

long XbTableFieldNumber(XbTable table, const char* name) {
  if (!table || !name) return 0;
  const auto& fields = table->file.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (xbase::equalsNoCase(fields[i].name, name)) return static_cast<long>(i + 1);
  }
  return 0;
}

const char* XbFieldName(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? f->name.c_str() : nullptr;
}

int XbFieldType(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? f->type : 0;
}

long XbFieldLength(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? static_cast<long>(f->length) : XB_ERR_PARAM;
}

long XbFieldDecimals(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? static_cast<long>(f->decimals) : XB_ERR_PARAM;
}

const char* XbFieldRaw(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? table->file.record() + f->offset : nullptr;
}

double XbFieldDouble(XbTable table, long field) {
  const xbase::DbfField* f = fieldOf(table, field);
  return f ? xbase::parseNumberText(table->file.record() + f->offset, f->length) : 0;
}

long XbFieldLong(XbTable table, long field) {
  const double value = XbFieldDouble(table, field);
  // A stored number outside the range of long reads as its nearest end.
  if (value >= 2147483647.0) return 2147483647L;
  if (value <= -2147483648.0) return -2147483647L - 1;
  return static_cast<long>(value);
}

}  // extern "C"
