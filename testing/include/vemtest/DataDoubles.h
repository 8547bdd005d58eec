// Doubles of the data-source interfaces that several libraries' tests drive: the interface
// answer every double gives, and a cursor over given records.
#pragma once
#include <initializer_list>
#include <utility>
#include <vector>

#include "corekit/VemRef.h"
#include "dataobjects/IVemDataObjects.h"

// A double's queryInterface: it answers the listed interface ids and IID_IVemObject as
// `Interface`, with a reference of the caller's own.
#define VEMTEST_QUERY_INTERFACE(Interface, ...)                                 \
  void* queryInterface(long id) override {                                      \
    for (long known : std::initializer_list<long>{__VA_ARGS__, IID_IVemObject}) \
      if (known == id) {                                                        \
        addRef();                                                               \
        return static_cast<Interface*>(this);                                   \
      }                                                                         \
    return nullptr;                                                             \
  }

namespace vemtest {

// A cursor over given records, in order; it names no code page and reports no error.
class RecordCursor : public IVemCursor {
  VEM_REFCOUNT_IMPL
 public:
  explicit RecordCursor(std::vector<VemRef<IVemData>> records) : m_records(std::move(records)) {}
  IVemData* next() override { return m_at < m_records.size() ? m_records[m_at++].shareRef() : nullptr; }
  int hasMore() const override { return m_at < m_records.size() ? 1 : 0; }
  void reset() override { m_at = 0; }
  void getCodePage(CVemUString& codePage) const override { codePage.remove(); }
  int isValid() override { return 1; }
  void getError(CVemUString& message) override { message.remove(); }
  VEMTEST_QUERY_INTERFACE(IVemCursor, IID_IVemCursor)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~RecordCursor() override = default;
  std::vector<VemRef<IVemData>> m_records;
  size_t m_at = 0;
};

}  // namespace vemtest
