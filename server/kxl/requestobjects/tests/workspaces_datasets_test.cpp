// Workspaces and datasets: opening a workspace once through the controller, retrying after a
// failed connection, looking workspaces up by name, and the dataset's error codes and reports.
#include "RequestObjectsTestSupport.h"

namespace {

const char kWorkspaces[] =
    "<SHAPEWORKSPACE name='world' directory='/data/world'/><SHAPEWORKSPACE name='down' directory='/data/down'/>";

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VemRef<TestFeatureClass> countries(new TestFeatureClass("countries", VemFeatureTypePolygon));
    world->addDataset(countries.get());
    controller->serve(world.get());
  }
  WithArgumentSink messages;
  VemRef<TestController> controller{new TestController};
  VemRef<TestWorkspace> world{new TestWorkspace("world")};
};

TEST_F(WorkspaceTest, FailedConnectionIsReportedAndRetriedOnTheNextCall) {
  ParsedConfig config(configText("", kWorkspaces, ""), controller.get());
  ASSERT_EQ(config.workspaces->getCount(), 2);
  VemRef<CKxlWorkspace> workspace(config.workspaces->getWorkspace(CVemUString("world")));
  ASSERT_TRUE(workspace);
  EXPECT_EQ(VemRef<IVemDataset>(workspace->getVemDataset(CVemUString("countries"))).get(), nullptr)
      << "not connected yet, and getVemDataset does not connect";
  EXPECT_TRUE(controller->calls.empty());

  controller->failures = 1;
  EXPECT_FALSE(workspace->connect());
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgCNCTFAIL(SHAPEWORKSPACE|world)")) << messages.sink->all();
  EXPECT_EQ(VemRef<IVemWorkspace>(workspace->getVemWorkspace()).get(), nullptr);

  EXPECT_TRUE(workspace->connect());
  EXPECT_TRUE(workspace->connect());
  const std::vector<std::string> expected = {"SHAPEWORKSPACE:world", "SHAPEWORKSPACE:world"};
  EXPECT_EQ(controller->calls, expected) << "retried once after the failure, then opened only once";
  EXPECT_EQ(VemRef<IVemWorkspace>(workspace->getVemWorkspace()).get(), world.get());
  EXPECT_NE(VemRef<IVemDataset>(workspace->getVemDataset(CVemUString("countries"))).get(), nullptr);
  EXPECT_EQ(utf8(workspace->getGeoIndexDir()), "/data/world");
}

TEST_F(WorkspaceTest, AWorkspaceOutlivesTheParse) {
  VemRef<CKxlWorkspace> workspace;
  {
    ParsedConfig config(configText("", kWorkspaces, ""), controller.get());
    workspace.reset(config.workspaces->getWorkspace(CVemUString("world")));
    ASSERT_TRUE(workspace);
  }
  // The parser, its command and the map are gone: the controller still reads the node.
  EXPECT_TRUE(workspace->connect());
  const std::vector<std::string> expected = {"SHAPEWORKSPACE:world"};
  EXPECT_EQ(controller->calls, expected);
}

TEST_F(WorkspaceTest, NamesAreLookedUpIgnoringCaseAndUnknownNamesAreReported) {
  ParsedConfig config(
      configText("", "<SHAPEWORKSPACE name='World' directory='a'/><SHAPEWORKSPACE name='WORLD' directory='b'/>", ""),
      controller.get());
  VemRef<CKxlWorkspace> first(config.workspaces->getWorkspace(0));
  for (const char* name : {"world", "WORLD", "World"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(VemRef<CKxlWorkspace>(config.workspaces->getWorkspace(CVemUString(name))).get(), first.get());
  }
  EXPECT_FALSE(messages.sink->has(1, "requestobjects:msgWSNOTINLIST"));
  EXPECT_EQ(VemRef<CKxlWorkspace>(config.workspaces->getWorkspace(CVemUString("rivers"))).get(), nullptr);
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgWSNOTINLIST(rivers)")) << messages.sink->all();
  EXPECT_EQ(VemRef<CKxlWorkspace>(config.workspaces->getWorkspace(2)).get(), nullptr);
  EXPECT_EQ(VemRef<CKxlWorkspace>(config.workspaces->getWorkspace(-1)).get(), nullptr);
}

TEST_F(WorkspaceTest, ListIsReadOnceAndWritesItsWorkspaces) {
  ParsedConfig config(configText("", kWorkspaces, ""), controller.get());
  EXPECT_FALSE(config.workspaces->read(config.map.get()));
  EXPECT_EQ(config.workspaces->getCount(), 2);
  CVemUString text;
  config.workspaces->toString(text);
  const std::string written = utf8(text);
  EXPECT_EQ(written.rfind("<WORKSPACES>\r\n", 0), 0u) << written;
  EXPECT_NE(written.find("name=\"down\""), std::string::npos) << written;
  EXPECT_TRUE(xmllintAccepts(written));

  VemRef<CKxlWorkspaces> more(new CKxlWorkspaces(controller.get()));
  more->add(config.workspaces.get());
  more->add(nullptr);
  EXPECT_EQ(more->getCount(), 2);
  EXPECT_EQ(VemRef<CKxlWorkspace>(more->getWorkspace(1)).get(),
            VemRef<CKxlWorkspace>(config.workspaces->getWorkspace(1)).get());
}

TEST_F(WorkspaceTest, DatasetFailuresGiveTheirCodesAndReports) {
  struct Case {
    const char* name;
    const char* dataset;
    int code;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"a fromlayer naming no layer",
       "<DATASET fromlayer='nowhere'/>",
       CKxlDataset::kNoFromLayer,
       {"requestobjects:msgNOFRMLYER(nowhere)"}},
      {"a workspace that cannot be opened",
       "<DATASET name='countries' type='polygon' workspace='down'/>",
       CKxlDataset::kConnectFailed,
       {"requestobjects:msgCNCTFAIL(SHAPEWORKSPACE|down)"}},
      {"a missing dataset",
       "<DATASET name='lakes' type='polygon' workspace='world'/>",
       CKxlDataset::kNoDataset,
       {"requestobjects:msgCNTCRTDTST(lakes)"}},
      {"a dataset of another feature type",
       "<DATASET name='countries' type='line' workspace='world'/>",
       CKxlDataset::kNoDataset,
       {"requestobjects:msgCNTCRTDTST(countries)"}},
      {"an unlisted workspace",
       "<DATASET name='countries' type='polygon' workspace='elsewhere'/>",
       CKxlDataset::kWorkspaceNotFound,
       {"requestobjects:msgWSNOTINLIST(elsewhere)", "requestobjects:msgWSNOTFND(elsewhere|countries)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.sink->messages.clear();
    ParsedConfig config(
        configText("", kWorkspaces, std::string("<LAYER type='featureclass' name='x'>") + c.dataset + "</LAYER>"),
        controller.get());
    ASSERT_EQ(config.layers.size(), 1u) << config.parseResult;
    EXPECT_FALSE(config.layerRead[0]);
    EXPECT_EQ(config.layers[0]->getErrorCode(), c.code);
    EXPECT_EQ(VemRef<CKxlDataset>(config.layers[0]->getDataset()).get(), nullptr);
    for (const std::string& report : c.reports) EXPECT_TRUE(messages.sink->has(1, report)) << messages.sink->all();
  }
}

TEST_F(WorkspaceTest, DatasetTypesAreComparedIgnoringCase) {
  ParsedConfig config(
      configText("", kWorkspaces,
                 "<LAYER type='featureclass' name='x'><DATASET name='countries' type='Polygon' workspace='WORLD'/>"
                 "</LAYER>"),
      controller.get());
  ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
  VemRef<CKxlDataset> dataset(config.layers[0]->getDataset());
  EXPECT_EQ(dataset->getFeatureType(), VemFeatureTypePolygon);
  EXPECT_EQ(dataset->isFromLayer(), 0);
  VemRef<IVemFeatureClass> featureClass(config.layers[0]->getVemFeatureClass());
  ASSERT_TRUE(featureClass);
  EXPECT_EQ(utf8(featureClass->getName()), "countries");
}

TEST_F(WorkspaceTest, PartitionsFormOneFeatureClassAndAMissingPartitionFails) {
  VemRef<TestFeatureClass> north(new TestFeatureClass("north", VemFeatureTypeLine));
  world->addDataset(north.get());
  const std::string partitions =
      "<PARTITION name='north'><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></PARTITION>"
      "<PARTITION name='south'><ENVELOPE minx='0' miny='-1' maxx='1' maxy='0'/></PARTITION>";
  ParsedConfig config(configText("", kWorkspaces,
                                 "<LAYER type='featureclass' name='x'><DATASET name='roads' type='line' "
                                 "workspace='world'>" +
                                     partitions + "</DATASET></LAYER>"),
                      controller.get());
  EXPECT_FALSE(config.layerRead[0]);
  EXPECT_EQ(config.layers[0]->getErrorCode(), CKxlDataset::kNoDataset);
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgNOPRTDTST(south)")) << messages.sink->all();

  VemRef<TestFeatureClass> south(new TestFeatureClass("south", VemFeatureTypeLine));
  world->addDataset(south.get());
  ParsedConfig again(configText("", kWorkspaces,
                                "<LAYER type='featureclass' name='x'><DATASET name='roads' type='line' "
                                "workspace='world'>" +
                                    partitions + "</DATASET></LAYER>"),
                     controller.get());
  ASSERT_TRUE(again.layerRead[0]) << messages.sink->all();
  VemRef<IVemFeatureClass> featureClass(again.layers[0]->getVemFeatureClass());
  ASSERT_TRUE(featureClass);
  EXPECT_EQ(utf8(featureClass->getName()), "roads");
  EXPECT_EQ(
      VemRef<IVemPartitionedFeatureClass>::query(featureClass.get(), IID_IVemPartitionedFeatureClass).get() != nullptr,
      true);
}

}  // namespace
