// CVemGCIndexCursorImpl: walking the found features.
#include "CVemGCIndexCursorImpl.h"

namespace {
constexpr size_t kInitialCapacity = 512;
}

CVemGCIndexCursorImpl::CVemGCIndexCursorImpl() { m_features.reserve(kInitialCapacity); }

void CVemGCIndexCursorImpl::append(IVemFeature* feature) { m_features.push_back(VemRef<IVemFeature>::share(feature)); }

IVemData* CVemGCIndexCursorImpl::next() {
  // The position stops one past the last feature, however often next is called there.
  if (m_position < static_cast<long>(m_features.size())) ++m_position;
  if (m_position >= static_cast<long>(m_features.size())) return nullptr;
  return m_features[static_cast<size_t>(m_position)].shareRef();
}

int CVemGCIndexCursorImpl::hasMore() const { return m_position + 1 < static_cast<long>(m_features.size()) ? 1 : 0; }

void* CVemGCIndexCursorImpl::queryInterface(long id) {
  if (id == IID_IVemCursor || id == IID_IVemObject) {
    addRef();
    return id == IID_IVemCursor ? static_cast<void*>(static_cast<IVemCursor*>(this))
                                : static_cast<void*>(static_cast<IVemObject*>(this));
  }
  return nullptr;
}
