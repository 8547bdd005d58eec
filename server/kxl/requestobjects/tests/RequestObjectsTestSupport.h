// Shared helpers of the request-object tests: a sink that records each keyed report with its
// arguments, data-source doubles (a feature class, a spatial-database workspace that can answer
// interface ids 45 and 46, a controller that serves them and can refuse), and a map
// configuration parsed from KXML text by the real parser, turned into request objects.
#pragma once
#include <gtest/gtest.h>
#include <unicode/fmtable.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coordsys/IVemCoordSys.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dataobjects/IVemDataObjects.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "requestobjects/CKxlLayer.h"
#include "requestobjects/CKxlProperties.h"
#include "requestobjects/CKxlWorkspaces.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlMapElement.h"
#include "requestparser/IKxlParser.h"
#include "vemtest/DataDoubles.h"
#include "vemtest/FeatureClassDouble.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/RunTool.h"
#include "vemtest/Utf8.h"

using vemtest::utf8;

// Records "bundle:key" and, for keyed reports, "bundle:key(arg0|arg1)" with the texts of the
// arguments, so tests can check what a report names.
class ArgumentSink : public vemtest::RecordingSink {
 public:
  void printMsg(int level, const char* bundle, const char* key, const icu::Formattable* a0, const icu::Formattable* a1,
                const icu::Formattable* a2) override {
    std::string text = std::string(bundle) + ":" + key + "(";
    const icu::Formattable* args[] = {a0, a1, a2};
    bool first = true;
    for (const icu::Formattable* arg : args) {
      if (!arg) continue;
      if (!first) text += "|";
      first = false;
      icu::UnicodeString value;
      arg->getString(value);
      text += utf8(CVemUString(value));
    }
    text += ")";
    messages.push_back({level, text});
  }
  using vemtest::RecordingSink::printMsg;
  // Whether a report starting with `prefix` was recorded at `level`.
  bool has(int level, const std::string& prefix) const {
    for (const Message& m : messages)
      if (m.level == level && m.text.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
  std::string all() const {
    std::string text;
    for (const Message& m : messages) text += std::to_string(m.level) + " " + m.text + "\n";
    return text;
  }
};

// Installs an ArgumentSink for the length of a test.
class WithArgumentSink {
 public:
  WithArgumentSink() : sink(new ArgumentSink) { VemFrameworksInit(sink.get()); }
  ~WithArgumentSink() { VemFrameworksFree(); }
  WithArgumentSink(const WithArgumentSink&) = delete;
  WithArgumentSink& operator=(const WithArgumentSink&) = delete;
  VemRef<ArgumentSink> sink;
};

// A feature class of one feature type with fields NAME, POP, the row id and the shape, and no
// records; it keeps the query of its last search.
class TestFeatureClass : public vemtest::FeatureClassDouble {
 public:
  TestFeatureClass(const char* name, VemFeatureType type, IVemEnvelope* extent = nullptr,
                   IVemCoordSys* coordSys = nullptr)
      : FeatureClassDouble(CVemUString(name), type, CVemUString("SHAPE"),
                           {VemRef<IVemObject>(new CVemFieldImpl(CVemUString("#ID#"), 10L, static_cast<short>(0),
                                                                 IVemField::TypeRecordId)),
                            VemRef<IVemObject>(new CVemFieldImpl(CVemUString("#SHAPE#"), 0L, static_cast<short>(0),
                                                                 IVemField::TypeShape)),
                            VemRef<IVemObject>(new CVemFieldImpl(CVemUString("NAME"), 30L, static_cast<short>(0),
                                                                 IVemField::TypeString)),
                            VemRef<IVemObject>(new CVemFieldImpl(CVemUString("POP"), 10L, static_cast<short>(2),
                                                                 IVemField::TypeDouble))},
                           extent, coordSys) {}

 private:
  ~TestFeatureClass() override = default;
};

// An in-memory workspace of named datasets. `spatialDatabase` makes it answer interface id 45
// (a spatial-database workspace), `coverage` id 46 (the engine serves coverage data).
class TestWorkspace : public IVemWorkspace {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestWorkspace(const char* name, bool spatialDatabase = false, bool coverage = false)
      : m_name(name), m_spatialDatabase(spatialDatabase), m_coverage(coverage) {}
  void addDataset(IVemDataset* dataset) { m_datasets[utf8(dataset->getName())].assignShared(dataset); }
  void addTable(const char* name, IVemFieldCollection* fields) { m_tables[name].assignShared(fields); }
  int connect(const CVemUString&, const CVemUString&) override { return 1; }
  void disconnect() override {}
  const CVemUString& getName() const override { return m_name; }
  IVemDatasetCollection* getDatasets() const override { return nullptr; }
  IVemDataset* getDataset(const CVemUString& name) override {
    auto found = m_datasets.find(utf8(name));
    return found == m_datasets.end() ? nullptr : found->second.shareRef();
  }
  void setDefaultCoordSys(IVemCoordSys*) override {}
  IVemCoordSys* getDefaultCoordSys() override { return nullptr; }
  IVemFieldCollection* getTableFields(const CVemUString& name) override {
    auto found = m_tables.find(utf8(name));
    return found == m_tables.end() ? nullptr : found->second.shareRef();
  }
  void* queryInterface(long id) override {
    const bool answers = id == IID_IVemWorkspace || id == IID_IVemObject ||
                         (id == IID_KrvWorkspace && m_spatialDatabase) || (id == IID_KrvWorkspace2 && m_coverage);
    if (!answers) return nullptr;
    addRef();
    return static_cast<IVemWorkspace*>(this);
  }
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestWorkspace() override = default;
  CVemUString m_name;
  bool m_spatialDatabase, m_coverage;
  std::map<std::string, VemRef<IVemDataset>> m_datasets;
  std::map<std::string, VemRef<IVemFieldCollection>> m_tables;
};

// The server controller double: serves the workspaces it was given by workspace name (the
// node's "name" attribute), refusing the first `failures` calls; counts the calls per kind.
class TestController : public IVemServerController {
  VEM_REFCOUNT_IMPL
 public:
  void serve(TestWorkspace* workspace) { m_workspaces[utf8(workspace->getName())].assignShared(workspace); }
  int failures = 0;
  std::vector<std::string> calls;  // "kind:name" per call

  IVemWorkspace* openDataWorkspace(const CVemUString& kind, xercesc::DOMNode* node) override;
  // The request objects never ask for the configuration folder; these tests give none.
  CVemUString& getConfigDir(CVemUString& out) override { return out; }
  VEMTEST_QUERY_INTERFACE(IVemServerController, 0)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestController() override = default;
  std::map<std::string, VemRef<TestWorkspace>> m_workspaces;
};

// A map configuration parsed by the real parser and turned into request objects the way a
// service does: the workspace list, the properties and the layers in document order, each
// layer seeing the layers before it through the layers array.
class ParsedConfig {
 public:
  ParsedConfig(const std::string& kxml, TestController* controller);
  int parseResult = 0;
  VemRef<IKxlParser> parser;
  VemRef<IKxlMap> map;
  VemRef<CKxlWorkspaces> workspaces;
  VemRef<CKxlProperties> properties;
  GenPtrArray layerArray;
  std::vector<VemRef<CKxlLayer>> layers;
  std::vector<bool> layerRead;
  // The layer elements of the map, in document order.
  std::vector<VemRef<IKxlObject>> layerElements;
};

// The workspace list of one shape workspace "world", which the dataset "countries" is read from.
inline constexpr char kWorldWorkspace[] = "<SHAPEWORKSPACE name='world' directory='/data/world'/>";

// The KXML text a request object writes.
inline std::string kxlText(CKxlObject* object) {
  CVemUString out;
  object->toString(out);
  return utf8(out);
}

// A map configuration of the given PROPERTIES children (after an initial extent), workspaces
// and layers (none: an image layer, which no layer object accepts).
std::string configText(const std::string& properties, const std::string& workspaces, const std::string& layers);

// The configuration of one feature-class layer "c" over the dataset "countries" of the workspace
// "world", with `inside` after its dataset and `properties` as PROPERTIES children; a layer not
// made or not read fails the calling test, naming the reports in `sink`.
std::unique_ptr<ParsedConfig> countriesLayerConfig(TestController* controller, const ArgumentSink& sink,
                                                   const std::string& inside, const std::string& properties = "");

// Success when xmllint reads `text` as well-formed XML; otherwise xmllint's complaint.
::testing::AssertionResult xmllintAccepts(const std::string& text);
