// The container's server controller: what every component it starts may ask of the
// container itself. It opens data workspaces through the data-source libraries that the
// DATAWORKSPACE definitions of etc name, loading each on first use.
#pragma once
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corekit/IVemServerController.h"
#include "corekit/VemRefCount.h"
#include "corekit/VemSharedLib.h"
#include "requestbroker/ComponentFiles.h"
#include "requestbroker/DataWorkspaceFiles.h"

namespace requestbroker {

// The container's service instances, as the controller finds the one a thread runs.
class ServiceThreadDirectory {
 public:
  // The component type and version of the instance whose service thread `thread` is; false
  // when it is none of this container's.
  virtual bool findServiceThread(std::thread::id thread, std::string& type, std::string& version) = 0;

 protected:
  ~ServiceThreadDirectory() = default;
};

// Used by the container thread (which sets it up) and by every service thread (which opens
// workspaces): what the container thread changes is guarded by one lock, the definitions
// and everything done with their libraries by another.
class VemServerController final : public IVemServerController {
  VEM_REFCOUNT_IMPL
 public:
  // Both directories are absolute; `extDirectory` holds the data-source libraries.
  VemServerController(const CVemUString& etcDirectory, const CVemUString& extDirectory);

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  // Null on the container thread (or the thread that made the controller before it runs),
  // on a thread that runs none of the container's instances, for an instance whose
  // component the last registration did not announce, for an unknown tag, a library that
  // cannot be loaded or lacks createDataWorkspace, and when the library makes nothing.
  IVemWorkspace* openDataWorkspace(const CVemUString& tag, xercesc::DOMNode* node) override;
  CVemUString& getConfigDir(CVemUString& out) override;

  // Called on the container thread once it runs.
  void setContainerThread(std::thread::id thread);
  // The directory of service instances, or null once it is gone; it must outlive its use.
  void setServiceThreads(ServiceThreadDirectory* directory);
  // The component table of the last registration that connected.
  void setComponents(const std::vector<ComponentEntry>& components);
  // Appends the definitions of etc; those read earlier stay first, so a tag keeps the
  // library it was first defined with for the life of the process.
  void readDataWorkspaces();

 private:
  struct Sharing {
    std::string type;
    std::string version;
    int connectionSharing;
  };
  struct Definition {
    explicit Definition(DataWorkspaceFile definitionFile) : file(std::move(definitionFile)) {}
    DataWorkspaceFile file;
    VemSharedLib library;
    bool initialised = false;
  };

  ~VemServerController() override = default;
  // The connection-sharing value of the calling thread's component; false when the thread
  // may not open workspaces.
  bool callerSharing(int& connectionSharing);
  // Loads the definition's library when it is not loaded yet, from the file inside ext it
  // names; false when there is none or it cannot be loaded (tried again at the next call).
  bool load(Definition& definition);

  const CVemUString m_etcDirectory;
  const CVemUString m_extDirectory;

  std::mutex m_callersLock;
  std::thread::id m_containerThread;
  ServiceThreadDirectory* m_serviceThreads = nullptr;
  std::vector<Sharing> m_components;

  // Serialises lookups, loading, initialisation and every workspace creation: the
  // data-source libraries are called one at a time.
  std::mutex m_definitionsLock;
  std::list<Definition> m_definitions;
};

}  // namespace requestbroker
