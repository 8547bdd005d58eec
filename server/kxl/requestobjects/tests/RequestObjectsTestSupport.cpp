// The controller double and the parsed configuration of the request-object tests.
#include "RequestObjectsTestSupport.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

// Xerces-C is initialised for the lifetime of the test program, as a hosting process does.
class XercesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

const auto* const kXerces = ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

}  // namespace

IVemWorkspace* TestController::openDataWorkspace(const CVemUString& kind, xercesc::DOMNode* node) {
  std::string name;
  if (node && node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
    name = utf8(CVemUString(static_cast<xercesc::DOMElement*>(node)->getAttribute(u"name")));
  calls.push_back(utf8(kind) + ":" + name);
  if (failures > 0) {
    --failures;
    return nullptr;
  }
  auto found = m_workspaces.find(name);
  return found == m_workspaces.end() ? nullptr : found->second.shareRef();
}

std::string configText(const std::string& properties, const std::string& workspaces, const std::string& layers) {
  // A map needs an extent and a layer; the image layer stands for none, as a layer object
  // refuses it before it looks at its dataset.
  const std::string someLayers =
      layers.empty() ? "<LAYER type='image' name='none'><DATASET name='none' workspace='none'/></LAYER>" : layers;
  return "<KXML><CONFIG><MAP><PROPERTIES><ENVELOPE minx='0' miny='0' maxx='10' maxy='10' name='Initial_Extent'/>" +
         properties + "</PROPERTIES><WORKSPACES>" + workspaces + "</WORKSPACES>" + someLayers +
         "</MAP></CONFIG></KXML>";
}

std::unique_ptr<ParsedConfig> countriesLayerConfig(TestController* controller, const ArgumentSink& sink,
                                                   const std::string& inside, const std::string& properties) {
  auto config = std::make_unique<ParsedConfig>(
      configText(properties, kWorldWorkspace,
                 "<LAYER type='featureclass' name='c'><DATASET name='countries' type='polygon' workspace='world'/>" +
                     inside + "</LAYER>"),
      controller);
  EXPECT_EQ(config->layers.size(), 1u) << config->parseResult;
  if (!config->layers.empty()) {
    EXPECT_TRUE(config->layerRead[0]) << sink.all();
  }
  return config;
}

ParsedConfig::ParsedConfig(const std::string& kxml, TestController* controller) : parser(createKxlParser()) {
  parseResult = parser->parse(CVemString(kxml.c_str()));
  VemRef<IKxlObject> command(parser->getCommand());
  VemRef<IKxlConfig> config = VemRef<IKxlConfig>::query(command.get(), IID_IKxlConfig);
  if (config) map.reset(config->getMap());
  workspaces.reset(new CKxlWorkspaces(controller));
  properties.reset(new CKxlProperties);
  if (!map) return;
  workspaces->read(map.get());
  VemRef<IKxlProperties> propertiesElement(map->getProperties());
  properties->read(propertiesElement.get());
  VemRef<CVemObjectList> elements(map->getLayers());
  for (int i = 0; i < elements->getCount(); ++i) {
    VemRef<IVemObject> entry(elements->getAt(i));
    VemRef<IKxlObject> element = VemRef<IKxlObject>::query(entry.get(), IID_IKxlObject);
    layerElements.push_back(element);
    VemRef<CKxlLayer> layer(new CKxlLayer(workspaces.get(), properties.get(), &layerArray, 96));
    layerRead.push_back(layer->read(element.get()));
    layers.push_back(layer);
    layerArray.add(layer.get());
  }
}

::testing::AssertionResult xmllintAccepts(const std::string& text) {
  const vemtest::ToolRun run = vemtest::runTool("xmllint --noout -", text);
  if (run.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint: " << run.errors;
}
