// The parsed join expression of a dBASE table relation: one record per join item
// "TO [table.field], FROM [table.field], TYPE [type]", the three parts in any order.
#pragma once
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/VemRefCount.h"
#include "dbfaccess/dbfaccess_export.h"

// One join: the from table is joined to the to table, keyed on the from field, with the to
// field as the master expression; the type "SCAN" is one-to-many, any other one-to-one.
struct DBFACCESS_EXPORT CJoinTableInfo {
  VEM_CLASS_ALLOCATOR

  CVemUString fromTable;
  CVemUString toTable;
  CVemUString fromField;
  CVemUString toField;
  CVemUString type;
};

class DBFACCESS_EXPORT CJoinTablesInfo : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CJoinTablesInfo() = default;

  // Answers only IID_IVemObject.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // Parses `expression`: items separated by ";" (empty items dropped), each of exactly three
  // comma-separated parts naming a to side, a from side and a type; every name is upper-cased.
  // False when an item does not have three parts or leaves one of its five texts empty; the
  // object then holds no joins. Throws std::bad_alloc when memory runs out (no joins are kept).
  bool parse(const CVemUString& expression);

  int getCount() const { return static_cast<int>(m_joins.size()); }
  // The join at `index`; null when the index is negative or not below the count.
  const CJoinTableInfo* getJoin(int index) const;

 protected:
  ~CJoinTablesInfo() override;

 private:
  std::vector<CJoinTableInfo> m_joins;
};
