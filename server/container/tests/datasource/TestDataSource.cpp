// The data-source library of the container's process tests. It counts its calls and records
// whether two createDataWorkspace calls ever ran at once; each workspace it makes reports,
// in its name, those records and the attributes the container set on the element:
//   "inits=<n> init=<last path> creates=<n> overlap=<0|1> connectionsharing=<..>
//    connectiontimeout=<..> countmode=<..> connectioncheckinterval=<..> preloadcache=<..>"
// An element whose "name" is "none" gets no workspace; one whose "name" is "hold" keeps the
// call running a while, so that a second caller would arrive while it runs were the calls
// not serialised (no test measures it). Built with VEM_TEST_WITHOUT_INIT it has no
// initDatasource.
#include <xercesc/dom/DOMElement.hpp>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "corekit/CVemUString.h"
#include "corekit/VemRefCount.h"
#include "dataobjects/IVemWorkspace.h"

namespace {

std::atomic<int> g_inits{0};
std::atomic<int> g_creates{0};
std::atomic<int> g_running{0};
std::atomic<bool> g_overlap{false};
std::mutex g_pathLock;
std::string g_initPath;

std::string utf8(const CVemUString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string attribute(const xercesc::DOMElement& element, const char16_t* name) {
  return utf8(CVemUString(element.getAttribute(name)));
}

class TestWorkspace final : public IVemWorkspace {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestWorkspace(const std::string& name) : m_name(name.c_str(), "UTF-8") {}
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  int connect(const CVemUString&, const CVemUString&) override { return 1; }
  void disconnect() override {}
  const CVemUString& getName() const override { return m_name; }
  IVemDatasetCollection* getDatasets() const override { return nullptr; }
  IVemDataset* getDataset(const CVemUString&) override { return nullptr; }
  void setDefaultCoordSys(IVemCoordSys*) override {}
  IVemCoordSys* getDefaultCoordSys() override { return nullptr; }
  IVemFieldCollection* getTableFields(const CVemUString&) override { return nullptr; }

 private:
  ~TestWorkspace() override = default;
  CVemUString m_name;
};

}  // namespace

#ifndef VEM_TEST_WITHOUT_INIT
extern "C" __attribute__((visibility("default"))) int initDatasource(CVemUString& path) {
  ++g_inits;
  std::lock_guard<std::mutex> guard(g_pathLock);
  g_initPath = utf8(path);
  return 1;
}
#endif

extern "C" __attribute__((visibility("default"))) IVemWorkspace* createDataWorkspace(xercesc::DOMElement* element) {
  if (g_running.fetch_add(1) > 0) g_overlap = true;
  const int creates = ++g_creates;
  const std::string given = attribute(*element, u"name");
  if (given == "hold") std::this_thread::sleep_for(std::chrono::milliseconds(30));
  std::string name;
  {
    std::lock_guard<std::mutex> guard(g_pathLock);
    name = "inits=" + std::to_string(g_inits) + " init=" + g_initPath;
  }
  name += " creates=" + std::to_string(creates) + " overlap=" + (g_overlap ? "1" : "0");
  for (const char16_t* key :
       {u"connectionsharing", u"connectiontimeout", u"countmode", u"connectioncheckinterval", u"preloadcache"})
    name += " " + utf8(CVemUString(key)) + "=" + attribute(*element, key);
  g_running.fetch_sub(1);
  return given == "none" ? nullptr : new TestWorkspace(name);
}
