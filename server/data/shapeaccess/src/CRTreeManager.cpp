// CRTreeManager: a small array of cached trees searched by path under the cache mutex.
#include "shapeaccess/CRTreeManager.h"

#include <new>

#include "FileIdentity.h"
#include "corekit/CVemUString.h"
#include "corekit/VemThreads.h"
#include "shapeaccess/CShpTree.h"

namespace {
// Made when the library is loaded, the mutex first so that it outlives the manager, whose
// destruction at unload frees every tree still cached.
VemMutex g_cacheMutex;
CRTreeManager g_manager;
}  // namespace

VemMutex& CRTreeManager::cacheMutex() { return g_cacheMutex; }

CRTreeManager& CRTreeManager::instance() { return g_manager; }

CRTreeManager::CRTreeManager() = default;
CRTreeManager::~CRTreeManager() = default;

CShpTree* CRTreeManager::getRTree(const CVemUString& path) {
  VemLock lock(cacheMutex());
  std::string key;
  try {
    key = shapeaccess::systemPath(path);
  } catch (const std::bad_alloc&) {
    // Taken as not cached: the caller's addRTree fails the same way.
    return nullptr;
  }
  for (Entry& e : m_entries) {
    if (e.path == key) {
      ++e.holders;
      return e.tree.get();
    }
  }
  return nullptr;
}

CShpTree* CRTreeManager::addRTree(const CVemUString& path) {
  VemLock lock(cacheMutex());
  try {
    std::unique_ptr<CShpTree> tree(new CShpTree());
    if (!tree) return nullptr;
    m_entries.push_back(Entry{shapeaccess::systemPath(path), std::move(tree), 1});
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return m_entries.back().tree.get();
}

int CRTreeManager::releaseRTree(const CShpTree* tree) {
  VemLock lock(cacheMutex());
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->tree.get() != tree) continue;
    if (--it->holders == 0) m_entries.erase(it);
    return 0;
  }
  return -1;
}

int CRTreeManager::getCount() const {
  VemLock lock(cacheMutex());
  return static_cast<int>(m_entries.size());
}
