// Fuzz target: a KXML map configuration or GET_FEATURES request, parsed by the request parser,
// turned into request objects as a service does (workspace list, properties, layers, their
// queries, renderers and extensions, the request's query merged with each layer's standing
// query) and written back. The controller opens no workspace, so layers stop at their
// datasets; their parts are read one by one besides.
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>

#include "corekit/VemRef.h"
#include "requestobjects/CKxlLayer.h"
#include "requestobjects/CKxlSpatialQuery.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlMapElement.h"
#include "requestparser/IKxlParser.h"

namespace {

class NoWorkspaces : public IVemServerController {
  VEM_REFCOUNT_IMPL
 public:
  IVemWorkspace* openDataWorkspace(const CVemUString&, xercesc::DOMNode*) override { return nullptr; }
  CVemUString& getConfigDir(CVemUString& out) override { return out; }
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
};

void write(CKxlObject* object) {
  CVemUString out;
  object->toString(out);
}

// The layer's parts as request objects, with `request` merged into a copy of its query.
void readLayerParts(IKxlLayer* layer, CKxlQuery* request) {
  VemRef<IKxlQuery> queryElement(layer->getQuery());
  if (queryElement) {
    VemRef<CKxlSpatialQuery> standing(new CKxlSpatialQuery(1));
    standing->setFromConfiguration(true);
    standing->read(queryElement.get());
    standing->densifyFilters();
    write(standing.get());
    CVemUString info;
    standing->getFSInfo(info);
    VemRef<IVemQuery> data(standing->getVemQuery());
    if (request) {
      VemRef<CKxlSpatialQuery> merged(new CKxlSpatialQuery(1));
      merged->setWhereClause(request->getWhereClause());
      merged->merge(standing.get());
      VemRef<IVemQuery> mergedData(merged->getVemQuery());
    }
  }
  VemRef<IKxlRenderer> rendererElement(layer->getRenderer());
  if (rendererElement) {
    VemRef<CKxlRenderer> renderer(new CKxlRenderer(1));
    if (renderer->read(rendererElement.get())) {
      VemRef<IKxlRenderer> root(renderer->getRendererNode());
      CKxlRenderer::switchScaleMode(root.get(), true);
      CVemUString info;
      renderer->toString2(info, 96, false, nullptr);
    }
  }
  VemRef<CVemObjectList> extensions(layer->getExtensions());
  for (int i = 0; extensions && i < extensions->getCount(); ++i) {
    VemRef<IVemObject> entry(extensions->getAt(i));
    VemRef<IKxlObject> element = VemRef<IKxlObject>::query(entry.get(), IID_IKxlObject);
    VemRef<CKxlLayerExtension> plain(new CKxlLayerExtension);
    plain->read(element.get());
    write(plain.get());
    VemRef<CKxlLayerExtensionGC> geocode(new CKxlLayerExtensionGC);
    if (geocode->read(element.get())) write(geocode.get());
  }
}

void useMap(IKxlMap* map) {
  VemRef<NoWorkspaces> controller(new NoWorkspaces);
  VemRef<CKxlWorkspaces> workspaces(new CKxlWorkspaces(controller.get()));
  workspaces->read(map);
  write(workspaces.get());
  VemRef<CKxlProperties> properties(new CKxlProperties);
  VemRef<IKxlProperties> propertiesElement(map->getProperties());
  properties->read(propertiesElement.get());
  CVemUString info;
  properties->getInfo(info, nullptr);
  GenPtrArray layerArray;
  std::vector<VemRef<CKxlLayer>> layers;
  VemRef<CVemObjectList> elements(map->getLayers());
  for (int i = 0; elements && i < elements->getCount(); ++i) {
    VemRef<IVemObject> entry(elements->getAt(i));
    VemRef<IKxlLayer> element = VemRef<IKxlLayer>::query(entry.get(), IID_IKxlLayer);
    VemRef<CKxlLayer> layer(new CKxlLayer(workspaces.get(), properties.get(), &layerArray, 96));
    layer->read(element.get());
    write(layer.get());
    layers.push_back(layer);
    layerArray.add(layer.get());
    if (element) readLayerParts(element.get(), nullptr);
  }
}

void useFeatureRequest(IKxlGetFeatures* request) {
  VemRef<IKxlQuery> queryElement(request->getQuery());
  VemRef<CKxlSpatialQuery> query(new CKxlSpatialQuery(1));
  if (queryElement) query->read(queryElement.get());
  write(query.get());
  VemRef<IKxlLayer> layer(request->getLayer());
  if (layer) readLayerParts(layer.get(), query.get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IKxlParser* parser = createKxlParser();
  if (!parser || size > (1u << 20)) return 0;
  if (parser->parse(CVemString::fromBytes(reinterpret_cast<const char*>(data), static_cast<int>(size))) != 1) return 0;
  VemRef<IKxlObject> command(parser->getCommand());
  VemRef<IKxlConfig> config = VemRef<IKxlConfig>::query(command.get(), IID_IKxlConfig);
  VemRef<IKxlMap> map(config ? config->getMap() : nullptr);
  if (map) useMap(map.get());
  VemRef<IKxlGetFeatures> features = VemRef<IKxlGetFeatures>::query(command.get(), IID_IKxlGetFeatures);
  if (features) useFeatureRequest(features.get());
  return 0;
}
