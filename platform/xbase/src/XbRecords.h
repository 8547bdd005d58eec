// What the opaque handles of the engine hold. An engine owns its tables, top relations and
// expressions; closing one gives its memory back at once, freeing the engine frees the rest.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DbfFile.h"
#include "Expression.h"
#include "xbase/XBase.h"

struct _XbEngineRecord {
  long error = XB_SUCCESS;
  std::string errorText;
  std::string datePicture = "CCYYMMDD";
  std::list<std::unique_ptr<_XbTableRecord>> tables;
  std::list<std::unique_ptr<_XbRelationRecord>> relations;
  std::list<std::unique_ptr<_XbExprRecord>> expressions;

  // Keeps `code` (and its reason) as the instance's error and returns it.
  long fail(long code, std::string reason) {
    error = code;
    errorText = std::move(reason);
    return code;
  }
  long succeed() {
    error = XB_SUCCESS;
    errorText.clear();
    return XB_SUCCESS;
  }
};

struct _XbTableRecord {
  XbEngine engine = nullptr;
  std::string path;
  std::string alias;
  xbase::DbfFile file;
};

struct _XbExprRecord {
  XbEngine engine = nullptr;
  std::unique_ptr<xbase::Expression> expression;
};

struct _XbRelationRecord {
  XbEngine engine = nullptr;
  XbTable table = nullptr;
  _XbRelationRecord* master = nullptr;  // null for the top relation
  _XbRelationRecord* top = nullptr;
  std::vector<std::unique_ptr<_XbRelationRecord>> slaves;

  // A slave: the key over its master's record, the slave field it matches, and the tag (key
  // text to the slave's record numbers in record order) built when the slave was created.
  std::unique_ptr<xbase::Expression> masterExpression;
  long keyField = 0;
  long type = XB_RELATE_EXACT;
  std::unordered_map<std::string, std::vector<uint32_t>> tag;
  const std::vector<uint32_t>* matches = nullptr;
  size_t position = 0;

  // The top relation: the action for a missing slave record, the query, the slaves in walking
  // order (depth first, creation order) and the master record of the current row.
  long errorAction = XB_RELATE_BLANK;
  std::unique_ptr<xbase::Expression> query;
  std::vector<_XbRelationRecord*> order;
  uint32_t masterRecord = 0;
};
