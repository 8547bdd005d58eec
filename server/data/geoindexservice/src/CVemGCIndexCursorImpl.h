// CVemGCIndexCursorImpl: the candidates of one geocoding index search, in the order the matcher
// found them. It keeps its features (and the matcher wrapper of its search) alive.
#pragma once
#include <vector>

#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemRow.h"
#include "matcher/Matcher.h"

class CVemGCIndexCursorImpl : public IVemCursor {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CVemGCIndexCursorImpl();
  CVemGCIndexCursorImpl(const CVemGCIndexCursorImpl&) = delete;
  CVemGCIndexCursorImpl& operator=(const CVemGCIndexCursorImpl&) = delete;

  // Takes over the wrapper's reference; an earlier wrapper is released.
  void setWrapper(MTCHWrapper* wrapper) { m_wrapper.reset(wrapper); }
  MTCHWrapper* getWrapper() const { return m_wrapper.get(); }
  // Appends a found feature (the cursor adds its own reference).
  void append(IVemFeature* feature);

  IVemData* next() override;
  int hasMore() const override;
  void reset() override { m_position = -1; }
  void getCodePage(CVemUString& codePage) const override { codePage.remove(); }
  int isValid() override { return 1; }
  void getError(CVemUString& message) override { message.remove(); }
  // 0 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemGCIndexCursorImpl() override = default;

 private:
  VemRef<MTCHWrapper> m_wrapper;
  long m_position = -1;
  std::vector<VemRef<IVemFeature>> m_features;
};
