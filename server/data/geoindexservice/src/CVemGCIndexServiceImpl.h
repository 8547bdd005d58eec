// CVemGCIndexServiceImpl: the geocoding index of one descriptor in the process: its feature
// class, its descriptor, and the process-wide registry that lets every caller share it.
//
// Locks: createGCIndexService makes and initialises services under the creation lock (builds and
// openings are serialised); a service already live is found without it. The registry has a lock of its own, held only
// to look a service up and add a reference, to enter one, and by the last release while it unlinks the service, so a
// release never races a lookup and never waits for a build. Each service's searches run under that service's own search
// lock: its descriptor's open handles serve one search at a time, and searches of different indexes do not wait for
// each other.
#pragma once
#include "corekit/CVemString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "corekit/VemThreads.h"
#include "dataobjects/IVemGCIndexService.h"
#include "dataobjects/IVemTable.h"
#include "geoindexservice/CVemGCIndexDescriptor.h"
#include "matcher/Matcher.h"

class CVemGCIndexServiceImpl : public IVemGCIndexService {
 public:
  VEM_CLASS_ALLOCATOR

  // The service registered under (directory, index name) with a new reference, or null.
  static CVemGCIndexServiceImpl* findRegistered(const CVemString& directory, const CVemString& indexName);
  // The lock under which createGCIndexService makes a service.
  static VemMutex& creationLock();

  // One reference; not yet in the registry.
  CVemGCIndexServiceImpl(IVemFeatureClass* featureClass, const CVemString& directory, const CVemString& indexName);
  CVemGCIndexServiceImpl(const CVemGCIndexServiceImpl&) = delete;
  CVemGCIndexServiceImpl& operator=(const CVemGCIndexServiceImpl&) = delete;

  // Loads the descriptor and builds (`build` 1) or checks the index file.
  bool initialize(int build);
  // Makes the initialised service findable: a lookup never finds one still being set up.
  void enterRegistry();

  void addRef() override { m_refCount.increment(); }
  // The last release leaves the registry under its lock, then destroys the service.
  void release() override;
  // 61 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  // The candidates of the query's expression as a CVemGCIndexCursorImpl (reach its IVemCursor
  // through queryInterface 0); null for a null query. A search that cannot run (no index to open,
  // an expression the matcher does not read) gives an empty cursor; running out of memory while
  // the candidates are gathered gives null.
  IVemObject* findCandidates(IVemGCQuery* query, double threshold) override;

  const CVemGCIndexDescriptor& descriptor() const { return m_descriptor; }

 protected:
  ~CVemGCIndexServiceImpl() override;

 private:
  bool buildIndex();

  CVemGCIndexServiceImpl* m_previous = nullptr;
  CVemGCIndexServiceImpl* m_next = nullptr;
  bool m_registered = false;
  CVemString m_directory;
  CVemString m_indexName;
  MTCH_Library* m_library;
  MTCH_MasterIndex* m_master;
  VemRef<MTCHWrapper> m_wrapper;
  VemRef<IVemFeatureClass> m_featureClass;
  CVemGCIndexDescriptor m_descriptor;
  VemMutex m_searchLock;
  VemRefCount m_refCount;
};
