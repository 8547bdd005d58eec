// createGCIndexService: the library's one entry point; a service per descriptor and process.
#include <new>
#include <string>

#include "CVemGCIndexServiceImpl.h"
#include "geoindexservice/GCIndexService.h"

namespace {

// The feature class's name with every ":" written ".infmx." (db:owner.table becomes
// db.infmx.owner.table), then the suffix.
CVemString indexNameOf(IVemFeatureClass* featureClass, const char* suffix) {
  std::string name(CVemString(featureClass->getName()));
  for (size_t at = name.find(':'); at != std::string::npos; at = name.find(':', at + 7)) name.replace(at, 1, ".infmx.");
  if (suffix) name += suffix;
  return CVemString(name.c_str());
}

}  // namespace

extern "C" IVemGCIndexService* createGCIndexService(IVemFeatureClass* featureClass, CVemUString& directory,
                                                    const char* suffix, int build) {
  if (!featureClass) return nullptr;
  try {
    const CVemString indexName = indexNameOf(featureClass, suffix);
    const CVemString folder(directory);
    // An index already open in the process is shared and never rebuilt. A live one is found
    // without the creation lock, so a request never waits for another index's build.
    if (CVemGCIndexServiceImpl* live = CVemGCIndexServiceImpl::findRegistered(folder, indexName)) return live;
    VemLock creating(CVemGCIndexServiceImpl::creationLock());
    if (CVemGCIndexServiceImpl* live = CVemGCIndexServiceImpl::findRegistered(folder, indexName)) return live;
    VemRef<CVemGCIndexServiceImpl> service(new CVemGCIndexServiceImpl(featureClass, folder, indexName));
    if (!service || !service->initialize(build)) return nullptr;
    service->enterRegistry();
    return service.detach();
  } catch (const std::bad_alloc&) {
    // Nothing may cross this C entry point; a service half made was released on the way out.
    return nullptr;
  }
}
