// The container's server controller and the data workspaces it opens.
#include "requestbroker/VemServerController.h"

#include <strings.h>
#include <xercesc/dom/DOMElement.hpp>

#include <exception>
#include <utility>

#include "corekit/VemDataSourceExports.h"
#include "corekit/VemFrameworks.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/ComponentLibraryPath.h"

namespace requestbroker {
namespace {

void setAttribute(xercesc::DOMElement& element, const char16_t* name, const std::string& value) {
  element.setAttribute(name, unicodeText(value).getTerminatedBuffer());
}

}  // namespace

VemServerController::VemServerController(const CVemUString& etcDirectory, const CVemUString& extDirectory)
    : m_etcDirectory(etcDirectory), m_extDirectory(extDirectory), m_containerThread(std::this_thread::get_id()) {}

CVemUString& VemServerController::getConfigDir(CVemUString& out) {
  out = m_etcDirectory;
  return out;
}

void VemServerController::setContainerThread(std::thread::id thread) {
  std::lock_guard<std::mutex> guard(m_callersLock);
  m_containerThread = thread;
}

void VemServerController::setServiceThreads(ServiceThreadDirectory* directory) {
  std::lock_guard<std::mutex> guard(m_callersLock);
  m_serviceThreads = directory;
}

void VemServerController::setComponents(const std::vector<ComponentEntry>& components) {
  std::vector<Sharing> table;
  for (const ComponentEntry& entry : components)
    table.push_back(Sharing{entry.type, entry.version, entry.connectionSharing});
  std::lock_guard<std::mutex> guard(m_callersLock);
  m_components = std::move(table);
}

// The files are read without the lock: only the append waits for a workspace being made.
void VemServerController::readDataWorkspaces() {
  std::vector<DataWorkspaceFile> files = readDataWorkspaceFiles(m_etcDirectory);
  std::lock_guard<std::mutex> guard(m_definitionsLock);
  for (DataWorkspaceFile& file : files) m_definitions.emplace_back(std::move(file));
}

bool VemServerController::callerSharing(int& connectionSharing) {
  const std::thread::id caller = std::this_thread::get_id();
  std::lock_guard<std::mutex> guard(m_callersLock);
  if (caller == m_containerThread || !m_serviceThreads) return false;
  std::string type;
  std::string version;
  if (!m_serviceThreads->findServiceThread(caller, type, version)) return false;
  for (const Sharing& entry : m_components) {
    if (strcasecmp(entry.type.c_str(), type.c_str()) == 0 && strcasecmp(entry.version.c_str(), version.c_str()) == 0) {
      connectionSharing = entry.connectionSharing;
      return true;
    }
  }
  return false;
}

bool VemServerController::load(Definition& definition) {
  if (definition.library.isLoaded()) return true;
  CVemUString file;
  std::string error;
  // Resolved again at every try: a library put in place later is found then.
  if (!resolveComponentLibrary(m_extDirectory, definition.file.exe, file, error)) return false;
  if (!definition.library.loadLib(file)) return false;
  // The loader hands back a library of the same file name loaded from elsewhere.
  if (!moduleIsFile(definition.library.handle(), file)) {
    definition.library.freeLib();
    return false;
  }
  return true;
}

IVemWorkspace* VemServerController::openDataWorkspace(const CVemUString& tag, xercesc::DOMNode* node) {
  if (!node || node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) return nullptr;
  auto* element = static_cast<xercesc::DOMElement*>(node);
  int connectionSharing = 1;
  if (!callerSharing(connectionSharing)) return nullptr;
  // Neither a library nor a read-only element may take the container down with it.
  try {
    setAttribute(*element, u"connectionsharing", std::to_string(connectionSharing));
    std::lock_guard<std::mutex> guard(m_definitionsLock);
    Definition* definition = nullptr;
    for (Definition& candidate : m_definitions) {
      if (candidate.file.tag == tag) {
        definition = &candidate;
        break;
      }
    }
    if (!definition || !load(*definition)) return nullptr;
    if (!definition->initialised) {
      definition->initialised = true;
      auto init = reinterpret_cast<VemInitDatasourceFn>(definition->library.getProcAddr(VEM_INIT_DATASOURCE_NAME));
      if (init) {
        CVemUString path(definition->file.path);
        init(path);
      }
    }
    auto create =
        reinterpret_cast<VemCreateDataWorkspaceFn>(definition->library.getProcAddr(VEM_CREATE_DATA_WORKSPACE_NAME));
    if (!create) return nullptr;
    setAttribute(*element, u"connectiontimeout", definition->file.timeout);
    setAttribute(*element, u"countmode", definition->file.countMode);
    setAttribute(*element, u"connectioncheckinterval", definition->file.connectionCheckInterval);
    setAttribute(*element, u"preloadcache", definition->file.preloadCache);
    return create(element);
  } catch (...) {
    // The procedure's own failures answer null silently; an exception is a fault of the
    // library or of the caller's element, and is logged.
    printMsg(VEM_MSG_ERROR,
             unicodeText("opening a workspace of the data source \"" + utf8Text(tag) + "\" failed with an exception"));
    return nullptr;
  }
}

}  // namespace requestbroker
