// Opening data workspaces through the controller, from 1 or 4 service threads at once,
// beside the data source's createDataWorkspace called directly on the same element: the
// difference is the container's share (finding the caller's instance and component, the
// definitions' lock, the attributes it sets). Items are workspaces made.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "corekit/VemDataSourceExports.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemWorkspace.h"
#include "requestbroker/BrokerText.h"
#include "requestbroker/VemServerController.h"

namespace {

namespace fs = std::filesystem;

// Every thread asks as an instance of the one component the table holds.
class EveryThreadServes : public requestbroker::ServiceThreadDirectory {
 public:
  bool findServiceThread(std::thread::id, std::string& type, std::string& version) override {
    type = "BENCH";
    version.clear();
    return true;
  }
};

// A workspace element of the thread's own document, as a component parses its map's.
struct Element {
  Element() {
    document = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core")->createDocument(nullptr, u"WORKSPACE",
                                                                                                 nullptr);
    document->getDocumentElement()->setAttribute(u"name", u"bench");
  }
  ~Element() { document->release(); }
  xercesc::DOMElement* get() { return document->getDocumentElement(); }
  xercesc::DOMDocument* document;
};

// An installation's etc and ext with one definition of the tag "bench" for the test data
// source, and the controller reading it.
struct Installation {
  Installation() {
    char pattern[] = "/tmp/workspace-bench-XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "etc");
    fs::create_directories(root / "ext");
    fs::copy_file(VEM_BENCH_DATASOURCE, root / "ext" / "libtestdatasource.so");
    std::ofstream(root / "etc" / "bench.cfg") << R"(<DATAWORKSPACE tag="bench" exe="testdatasource.dll"/>)";
    controller.reset(new requestbroker::VemServerController(requestbroker::unicodeText((root / "etc").string()),
                                                            requestbroker::unicodeText((root / "ext").string())));
    controller->setContainerThread(std::thread::id());
    controller->setServiceThreads(&directory);
    std::vector<requestbroker::ComponentEntry> components(1);
    components[0].type = "BENCH";
    controller->setComponents(components);
    controller->readDataWorkspaces();
    // The first call loads the library, so that both benchmarks find it loaded.
    Element element;
    VemRef<IVemWorkspace> first(controller->openDataWorkspace(CVemUString("bench"), element.get()));
    loaded = first.get() != nullptr;
  }
  ~Installation() {
    controller->setServiceThreads(nullptr);
    fs::remove_all(root);
  }
  fs::path root;
  bool loaded = false;
  EveryThreadServes directory;
  VemRef<requestbroker::VemServerController> controller;
};

Installation& installation() {
  static Installation* made = [] {
    xercesc::XMLPlatformUtils::Initialize();
    return new Installation();
  }();
  return *made;
}

void BM_OpenThroughTheController(benchmark::State& state) {
  Installation& made = installation();
  if (!made.loaded) {
    state.SkipWithError("the controller loads no data source");
    return;
  }
  Element element;
  const CVemUString tag("bench");
  for (auto _ : state) {
    VemRef<IVemWorkspace> workspace(made.controller->openDataWorkspace(tag, element.get()));
    if (!workspace) state.SkipWithError("the controller opened no workspace");
    benchmark::DoNotOptimize(workspace.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenThroughTheController)->Threads(1)->Threads(4)->UseRealTime();

// The library the controller loaded, called without it.
void BM_CreateDirectly(benchmark::State& state) {
  installation();
  void* library = dlopen((installation().root / "ext" / "libtestdatasource.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto create =
      library ? reinterpret_cast<VemCreateDataWorkspaceFn>(dlsym(library, VEM_CREATE_DATA_WORKSPACE_NAME)) : nullptr;
  if (!create) {
    state.SkipWithError("the controller loaded no data source");
    return;
  }
  Element element;
  for (auto _ : state) {
    VemRef<IVemWorkspace> workspace(create(element.get()));
    benchmark::DoNotOptimize(workspace.get());
  }
  state.SetItemsProcessed(state.iterations());
  dlclose(library);
}
BENCHMARK(BM_CreateDirectly)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
