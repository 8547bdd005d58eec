// Relations: a master table walked in record order with slave tables positioned on their
// matching records through in-memory tags; exact slaves give the first match, scan slaves one
// row per match, and a master record without a match is skipped or blank-joined.
#include <cstdio>

#include "XbGuard.h"
#include "XbRecords.h"
#include "xbase/XBase.h"

using xbase::guarded;
using xbase::ValueType;

namespace {

std::string trimmed(const char* text, size_t length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return std::string(text, length);
}

std::string numberKey(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value == 0 ? 0.0 : value);  // -0 and 0 are one key
  return buffer;
}

std::string dateKey(double days) {
  if (days <= 0) return std::string();
  int year = 0, month = 0, day = 0;
  xbase::calendarDate(static_cast<long>(days), year, month, day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year, month, day);
  return buffer;
}

ValueType typeOfField(char type) {
  if (type == XB_FIELD_NUMERIC || type == XB_FIELD_FLOAT) return ValueType::Number;
  if (type == XB_FIELD_DATE) return ValueType::Date;
  if (type == XB_FIELD_LOGICAL) return ValueType::Logical;
  return ValueType::Character;
}

// The key of the slave field in the current record, in the form the master value takes.
std::string storedKey(XbTable table, const xbase::DbfField& field) {
  const char* raw = table->file.record() + field.offset;
  switch (typeOfField(field.type)) {
    case ValueType::Number:
      return numberKey(XbFieldDouble(table, XbTableFieldNumber(table, field.name.c_str())));
    case ValueType::Date:
      return dateKey(static_cast<double>(xbase::parseDate(raw, field.length, "CCYYMMDD")));
    case ValueType::Logical:
      return field.length > 0 && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y') ? "T" : "F";
    case ValueType::Character:
      break;
  }
  return trimmed(raw, field.length);
}

std::string valueKey(const xbase::Value& value) {
  switch (value.type) {
    case ValueType::Number:
      return numberKey(value.number);
    case ValueType::Date:
      return dateKey(value.number);
    case ValueType::Logical:
      return value.logical ? "T" : "F";
    case ValueType::Character:
      break;
  }
  return trimmed(value.text, value.length);
}

void collect(_XbRelationRecord* relation, std::vector<_XbRelationRecord*>& order) {
  for (auto& slave : relation->slaves) {
    order.push_back(slave.get());
    collect(slave.get(), order);
  }
}

long readRecord(XbTable table, uint32_t recNo) {
  std::string reason;
  const long code = table->file.go(recNo, reason);
  if (code != XB_SUCCESS) return table->engine->fail(code, reason);
  return XB_SUCCESS;
}

// Positions the slaves from `first` on (walking order) on their first match; 1 when each has
// one (or reads blank), 0 when one has none and the action skips the master record, or an error.
long positionFrom(_XbRelationRecord* top, size_t first) {
  for (size_t i = first; i < top->order.size(); ++i) {
    _XbRelationRecord* slave = top->order[i];
    const std::string key = valueKey(slave->masterExpression->evaluate());
    auto found = slave->tag.find(key);
    slave->matches = found == slave->tag.end() ? nullptr : &found->second;
    slave->position = 0;
    if (!slave->matches) {
      if (top->errorAction == XB_RELATE_SKIP) return 0;
      if (long code = readRecord(slave->table, 0)) return code;
      continue;
    }
    if (long code = readRecord(slave->table, (*slave->matches)[0])) return code;
  }
  return 1;
}

// The next combination of scan-slave matches for the current master record: 1, 0 when there
// is none left, or an error.
long nextCombination(_XbRelationRecord* top) {
  for (;;) {
    size_t k = top->order.size();
    while (k > 0) {
      _XbRelationRecord* slave = top->order[k - 1];
      if (slave->type == XB_RELATE_SCAN && slave->matches && slave->position + 1 < slave->matches->size()) break;
      --k;
    }
    if (k == 0) return 0;
    _XbRelationRecord* slave = top->order[k - 1];
    ++slave->position;
    if (long code = readRecord(slave->table, (*slave->matches)[slave->position])) return code;
    const long positioned = positionFrom(top, k);
    if (positioned != 0) return positioned;
  }
}

long step(_XbRelationRecord* top, bool first) {
  XbEngine engine = top->engine;
  bool needMaster = first;
  if (first) top->masterRecord = 0;
  for (;;) {
    long result;
    if (needMaster) {
      if (top->masterRecord >= top->table->file.recordCount()) {
        readRecord(top->table, 0);
        engine->succeed();
        return XB_EOF;
      }
      ++top->masterRecord;
      if (long code = readRecord(top->table, top->masterRecord)) return code;
      result = positionFrom(top, 0);
    } else {
      result = nextCombination(top);
    }
    if (result < 0) return result;
    needMaster = result == 0;
    if (needMaster) continue;
    if (!top->query || top->query->evaluate().logical) return engine->succeed();
  }
}

}  // namespace

extern "C" {

long XbRelationInit(XbTable master, XbRelation* relation) {
  if (!master || !relation) return XB_ERR_PARAM;
  XbEngine engine = master->engine;
  return guarded(engine, [&] {
    auto record = std::make_unique<_XbRelationRecord>();
    record->engine = engine;
    record->table = master;
    record->top = record.get();
    engine->relations.push_back(std::move(record));
    *relation = engine->relations.back().get();
    return engine->succeed();
  });
}

long XbRelationCreateSlave(XbRelation master, XbTable slave, const char* masterExpr, const char* slaveKeyField,
                           XbRelation* relation) {
  if (!master || !slave || !masterExpr || !slaveKeyField || !relation) return XB_ERR_PARAM;
  *relation = nullptr;
  XbEngine engine = master->engine;
  if (slave->engine != engine) return engine->fail(XB_ERR_PARAM, "the slave table belongs to another engine");
  return guarded(engine, [&] {
    const long keyField = XbTableFieldNumber(slave, slaveKeyField);
    if (keyField == 0) {
      return engine->fail(XB_ERR_FIELD, std::string("no field ") + slaveKeyField + " in " + slave->alias);
    }
    auto record = std::make_unique<_XbRelationRecord>();
    record->engine = engine;
    record->table = slave;
    record->master = master;
    record->top = master->top;
    record->keyField = keyField;
    std::string reason;
    if (long code = xbase::Expression::parse(master->table, masterExpr, record->masterExpression, reason)) {
      return engine->fail(code, reason);
    }
    const xbase::DbfField& field = slave->file.fields()[static_cast<size_t>(keyField - 1)];
    if (record->masterExpression->type() != typeOfField(field.type)) {
      return engine->fail(XB_ERR_RELATE,
                          std::string("the master expression and ") + slaveKeyField + " are of different types");
    }
    // The tag: every record's key, in record order.
    const uint32_t count = slave->file.recordCount();
    for (uint32_t recNo = 1; recNo <= count; ++recNo) {
      if (long code = readRecord(slave, recNo)) return code;
      record->tag[storedKey(slave, field)].push_back(recNo);
    }
    if (long code = readRecord(slave, 0)) return code;
    // Room for the new slave is made first: once it joins, nothing allocates, so a failed
    // allocation leaves the relation as it was.
    _XbRelationRecord* top = master->top;
    std::vector<_XbRelationRecord*> order;
    order.reserve(top->order.size() + 1);
    master->slaves.reserve(master->slaves.size() + 1);
    XbRelation created = record.get();
    master->slaves.push_back(std::move(record));
    collect(top, order);
    top->order.swap(order);
    *relation = created;
    return engine->succeed();
  });
}

long XbRelationSetType(XbRelation relation, long type) {
  if (!relation) return XB_ERR_PARAM;
  if (!relation->master || (type != XB_RELATE_EXACT && type != XB_RELATE_SCAN)) {
    return relation->engine->fail(XB_ERR_RELATE, "a relation type is set on a slave: exact or scan");
  }
  relation->type = type;
  return relation->engine->succeed();
}

long XbRelationSetErrorAction(XbRelation relation, long action) {
  if (!relation) return XB_ERR_PARAM;
  if (relation->master || (action != XB_RELATE_BLANK && action != XB_RELATE_SKIP)) {
    return relation->engine->fail(XB_ERR_RELATE, "the missing-record action is set on the top relation");
  }
  relation->errorAction = action;
  return relation->engine->succeed();
}

long XbRelationSetQuery(XbRelation relation, const char* expression) {
  if (!relation) return XB_ERR_PARAM;
  XbEngine engine = relation->engine;
  if (relation->master) return engine->fail(XB_ERR_RELATE, "a query is set on the top relation");
  return guarded(engine, [&] {
    if (!expression || !*expression) {
      relation->query.reset();
      return engine->succeed();
    }
    std::unique_ptr<xbase::Expression> parsed;
    std::string reason;
    if (long code = xbase::Expression::parse(relation->table, expression, parsed, reason)) {
      return engine->fail(code, reason);
    }
    if (parsed->type() != ValueType::Logical) return engine->fail(XB_ERR_EXPR, "the query is not a truth");
    relation->query = std::move(parsed);
    return engine->succeed();
  });
}

long XbRelationTop(XbRelation relation) {
  if (!relation || relation->master)
    return relation ? relation->engine->fail(XB_ERR_RELATE, "not a top relation") : XB_ERR_PARAM;
  return guarded(relation->engine, [&] { return step(relation, true); });
}

long XbRelationSkip(XbRelation relation) {
  if (!relation || relation->master)
    return relation ? relation->engine->fail(XB_ERR_RELATE, "not a top relation") : XB_ERR_PARAM;
  return guarded(relation->engine, [&] {
    if (relation->masterRecord == 0) return step(relation, true);
    return step(relation, false);
  });
}

XbTable XbRelationTable(XbRelation relation) { return relation ? relation->table : nullptr; }

XbRelation XbRelationNext(XbRelation relation) {
  if (!relation) return nullptr;
  const auto& order = relation->top->order;
  if (relation == relation->top) return order.empty() ? nullptr : order.front();
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    if (order[i] == relation) return order[i + 1];
  }
  return nullptr;
}

long XbRelationFree(XbRelation relation) {
  if (!relation) return XB_ERR_PARAM;
  XbEngine engine = relation->engine;
  if (relation->master) return engine->fail(XB_ERR_RELATE, "only a top relation is freed");
  engine->relations.remove_if([&](const std::unique_ptr<_XbRelationRecord>& r) { return r.get() == relation; });
  return engine->succeed();
}

}  // extern "C"
