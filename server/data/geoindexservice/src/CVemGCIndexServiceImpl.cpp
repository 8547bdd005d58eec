// CVemGCIndexServiceImpl: the registry, building the index file from the feature class, and
// searching it.
#include "CVemGCIndexServiceImpl.h"

#include <cstring>

#include "CVemGCIndexCursorImpl.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemPathGuard.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemGCQuery.h"
#include "dataobjects/IVemRow.h"

namespace {

// The live services, first and last, under their lock.
struct Registry {
  VemMutex lock;
  CVemGCIndexServiceImpl* first = nullptr;
  CVemGCIndexServiceImpl* last = nullptr;
};

Registry& registry() {
  static Registry* const instance = new Registry();  // never destroyed: services may outlive statics
  return *instance;
}

void reportText(const char* key, const CVemString& a, const CVemString& b = CVemString(), const char* c = nullptr) {
  const icu::Formattable a0(CVemUString(static_cast<const char*>(a)));
  const icu::Formattable a1(CVemUString(static_cast<const char*>(b)));
  const icu::Formattable a2(CVemUString(c ? c : ""));
  printMsg(VEM_MSG_ERROR, "geoindexservice", key, &a0, &a1, &a2);
}

}  // namespace

VemMutex& CVemGCIndexServiceImpl::creationLock() {
  static VemMutex* const lock = new VemMutex();
  return *lock;
}

CVemGCIndexServiceImpl* CVemGCIndexServiceImpl::findRegistered(const CVemString& directory,
                                                               const CVemString& indexName) {
  Registry& live = registry();
  VemLock guard(live.lock);
  // Exact, case-sensitive texts (CVemString's == ignores case).
  for (CVemGCIndexServiceImpl* service = live.first; service; service = service->m_next) {
    if (std::strcmp(service->m_directory, directory) == 0 && std::strcmp(service->m_indexName, indexName) == 0) {
      service->addRef();
      return service;
    }
  }
  return nullptr;
}

CVemGCIndexServiceImpl::CVemGCIndexServiceImpl(IVemFeatureClass* featureClass, const CVemString& directory,
                                               const CVemString& indexName)
    : m_directory(directory),
      m_indexName(indexName),
      m_library(MTCH_LibInit()),
      m_master(MTCH_dbMasterIndexCreate(m_library)),
      m_wrapper(MTCHWrapper::create(m_library, m_master)),
      m_featureClass(VemRef<IVemFeatureClass>::share(featureClass)) {}

void CVemGCIndexServiceImpl::enterRegistry() {
  Registry& live = registry();
  VemLock guard(live.lock);
  m_previous = live.last;
  if (live.last)
    live.last->m_next = this;
  else
    live.first = this;
  live.last = this;
  m_registered = true;
}

CVemGCIndexServiceImpl::~CVemGCIndexServiceImpl() {
  m_wrapper.reset();
  if (m_master) MTCH_dbMasterIndexClose(m_master);
  MTCH_LibExit(m_library);
}

void CVemGCIndexServiceImpl::release() {
  {
    // The count falls to zero only under the lock that a lookup holds while it adds a reference,
    // so a service found in the registry is never one being destroyed.
    Registry& live = registry();
    VemLock guard(live.lock);
    if (!m_refCount.decrement()) return;
    if (m_registered) {
      (m_previous ? m_previous->m_next : live.first) = m_next;
      (m_next ? m_next->m_previous : live.last) = m_previous;
    }
  }
  delete this;
}

void* CVemGCIndexServiceImpl::queryInterface(long id) {
  if (id == IID_IVemGCIndexService || id == IID_IVemObject) {
    addRef();
    return id == IID_IVemGCIndexService ? static_cast<void*>(static_cast<IVemGCIndexService*>(this))
                                        : static_cast<void*>(static_cast<IVemObject*>(this));
  }
  return nullptr;
}

bool CVemGCIndexServiceImpl::initialize(int build) {
  if (!m_wrapper || !m_featureClass) return false;
  // The descriptor lies in the caller's directory: an index name (a feature class's name and a
  // suffix) that would lead out of it is refused.
  std::string resolved;
  const corekit::PathVerdict verdict = corekit::resolveInsideBase(static_cast<const char*>(m_directory),
                                                                  static_cast<const char*>(m_indexName), resolved);
  if (verdict != corekit::PathVerdict::Inside) {
    reportText("msgINDXNMREFUSED", m_indexName, m_directory, corekit::pathVerdictName(verdict));
    return false;
  }
  if (!m_descriptor.load(CVemString(resolved.c_str()))) return false;
  if (build == 1) return buildIndex();
  if (!m_wrapper->dbIsValidFile(m_descriptor.getIndexFile(), kGCIndexProductStamp)) {
    reportText("msgINDXFLINVLD", m_descriptor.getIndexFile());
    return false;
  }
  return true;
}

bool CVemGCIndexServiceImpl::buildIndex() {
  const CVemString& indexFile = m_descriptor.getIndexFile();
  if (vemora_deleteFile(static_cast<const char*>(indexFile)) != 0) {
    reportText("msgINDXFLNTWRT", indexFile);
    return false;
  }
  const long records = m_featureClass->getRecCount(nullptr);
  if (records < 1) return false;
  if (!m_descriptor.openIndexes(records)) {
    m_descriptor.closeIndexes();
    return false;
  }
  CVemUString subFields;
  m_descriptor.appendFieldNames(subFields);
  if (subFields.length() == 0) {
    m_descriptor.closeIndexes();
    return false;
  }
  subFields += CVemUString(" #ID#");
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(subFields, CVemUString(), CVemUString()));
  VemRef<IVemCursor> cursor(query ? m_featureClass->search(query.get()) : nullptr);
  if (!cursor || !cursor->hasMore()) {
    m_descriptor.closeIndexes();
    return false;
  }
  const CVemUString idField("#ID#");
  bool everyRowHasAnId = true;
  while (cursor->hasMore() == 1) {
    VemRef<IVemData> record(cursor->next());
    VemRef<IVemRow> row = VemRef<IVemRow>::query(record.get(), IID_IVemRow);
    const int position = row ? row->find(idField) : -1;
    VemRef<CVemVariant> id(position >= 0 ? row->getValue(position) : nullptr);
    if (!id) {
      // A row without its feature id cannot be found again: the index would be incomplete.
      everyRowHasAnId = false;
      break;
    }
    m_descriptor.insertRow(row.get(), static_cast<long>(*id));
  }
  const bool written = m_descriptor.closeIndexes();
  if (!everyRowHasAnId) {
    reportText("msgNOROWID", CVemString(m_featureClass->getName()));
    vemora_deleteFile(static_cast<const char*>(indexFile));
    return false;
  }
  if (!written) {
    reportText("msgINDXFLNTWRT", indexFile);
    return false;
  }
  return true;
}

IVemObject* CVemGCIndexServiceImpl::findCandidates(IVemGCQuery* query, double threshold) {
  if (!query) return nullptr;
  VemRef<CVemGCIndexCursorImpl> cursor(new CVemGCIndexCursorImpl());
  if (!cursor) return nullptr;
  VemLock guard(m_searchLock);
  if (!m_descriptor.openIndexes(0)) {
    m_descriptor.closeIndexes();
    return static_cast<IVemCursor*>(cursor.detach());
  }
  MTCH_Library* library = nullptr;
  MTCH_MasterIndex* master = nullptr;
  m_descriptor.getMatcherHandles(library, master);
  cursor->setWrapper(MTCHWrapper::create(library, master));
  MTCHWrapper* wrapper = cursor->getWrapper();
  _dbIndexHandle* handle = m_descriptor.getEntry(0)->getHandle();
  const CVemString expression(query->getExpression());
  bool complete = true;
  if (wrapper && wrapper->dbParse(handle, expression, static_cast<float>(threshold))) {
    if (_dbQueryResult* result = wrapper->dbReturnQueryResult(handle)) {
      CVemUString subFields(query->getSubFields());
      try {
        for (long id = wrapper->dbGetNextQueryResult(result); id != 0; id = wrapper->dbGetNextQueryResult(result)) {
          VemRef<IVemRow> record(m_featureClass->getRecord(static_cast<int>(id), subFields));
          VemRef<IVemFeature> feature = VemRef<IVemFeature>::query(record.get(), IID_IVemFeature);
          if (feature) cursor->append(feature.get());
        }
      } catch (const std::bad_alloc&) {
        complete = false;
      }
      wrapper->dbDeleteQueryResult(result);
    }
  }
  m_descriptor.closeIndexes();
  // A cursor that could not hold every candidate would pass for a complete answer.
  if (!complete) return nullptr;
  return static_cast<IVemCursor*>(cursor.detach());
}
