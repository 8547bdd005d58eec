// CRTreeManager: the process-wide cache of in-memory R-trees, one per shapefile path, shared by
// every shapefile object of the process that opens that path.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "corekit/VemMemory.h"
#include "shapeaccess/shapeaccess_export.h"

class CShpTree;
class CVemUString;
class VemMutex;

// Every call takes the cache mutex; a caller that adds a tree and fills it holds cacheMutex()
// across both (the mutex is re-entrant), so no other thread sees a half-filled tree. The same
// mutex is held while a shapefile decides whether to rebuild its bin index and rebuilds it.
class SHAPEACCESS_EXPORT CRTreeManager {
 public:
  VEM_CLASS_ALLOCATOR

  // The process's manager and its mutex, made when the library is loaded; unloading frees every
  // tree still cached.
  static CRTreeManager& instance();
  static VemMutex& cacheMutex();

  // The tree cached for exactly this path (compared in full, byte for byte) with one more
  // holder, or null.
  CShpTree* getRTree(const CVemUString& path);
  // Caches a new empty tree for the path with one holder and returns it; null when memory runs
  // out.
  CShpTree* addRTree(const CVemUString& path);
  // Drops one holder of the tree; the last frees it and removes its entry. 0, or -1 for a tree
  // the cache does not hold.
  int releaseRTree(const CShpTree* tree);
  // The number of cached trees.
  int getCount() const;

  CRTreeManager();
  ~CRTreeManager();
  CRTreeManager(const CRTreeManager&) = delete;
  CRTreeManager& operator=(const CRTreeManager&) = delete;

 private:
  struct Entry {
    std::string path;
    std::unique_ptr<CShpTree> tree;
    int holders;
  };
  std::vector<Entry> m_entries;
};
