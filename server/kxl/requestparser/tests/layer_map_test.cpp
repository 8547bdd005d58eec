// The LAYER, TARGETLAYER and MAP elements: required parts and their codes in each form
// of layer, the children a layer keeps, the field prefix of its renderer and extensions,
// unique layer ids, and the text they write.
#include "ElementRoundTrip.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlMapElement.h"
#include "requestparser/IKxlExtension.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlResultCodes.h"

namespace {

// The forms in which layers are read.
struct LayerForm {
  int datasetOptional;
  int isTarget;
};
constexpr LayerForm kPlain{0, 0};    // map configurations, GET_IMAGE, GET_EXTRACT
constexpr LayerForm kRequest{1, 0};  // GET_FEATURES, GET_GEOCODE
constexpr LayerForm kTarget{1, 1};   // the TARGETLAYER of a BUFFER

const char* const kProperties = "<PROPERTIES><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></PROPERTIES>";
const char* const kDataset = "<DATASET name='roads' workspace='w'/>";

class LayerMapTest : public ElementRoundTripTest {
 protected:
  LayerMapTest() { context.setVersion(u"1.1", 3); }

  // Reads the root of `xml` through the layer factory.
  int readLayer(const std::string& xml, LayerForm form, VemRef<IKxlLayer>& out) {
    ParsedXml parsed(xml);
    EXPECT_NE(parsed.root(), nullptr) << xml;
    if (!parsed.root()) return -1;
    IKxlLayer* layer = nullptr;
    const int result = createLayerElement(parsed.root(), form.datasetOptional, form.isTarget, &context, layer);
    out = VemRef<IKxlLayer>(layer);
    return result;
  }

  // The round trip (expectRoundTrip) through the layer factory in `form`.
  std::string layerRoundTrip(const std::string& xml, LayerForm form) {
    return expectRoundTrip<IKxlLayer>(
        xml, [&](const std::string& text, VemRef<IKxlLayer>& out) { return readLayer(text, form, out); });
  }

  static std::string map(const std::string& workspaces, const std::string& layers) {
    return std::string("<MAP>") + kProperties + "<WORKSPACES>" + workspaces + "</WORKSPACES>" + layers + "</MAP>";
  }

  // The field name of the label renderer that a map's first layer holds.
  static std::string labelField(IKxlMap* mapElement) {
    VemRef<CVemObjectList> layers(mapElement->getLayers());
    VemRef<IVemObject> first(layers->getAt(0));
    VemRef<IKxlRenderer> renderer(static_cast<IKxlLayer*>(static_cast<IKxlObject*>(first.get()))->getRenderer());
    auto label = VemRef<IKxlSimpleLabelRenderer>::query(renderer.get(), IID_IKxlSimpleLabelRenderer);
    return label ? utf8(label->getField()->getString()) : std::string("(no label renderer)");
  }
};

TEST_F(LayerMapTest, LayerRequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    LayerForm form;
    std::string xml;
    int result;
  };
  const std::string withDataset = std::string(">") + kDataset;
  const Case cases[] = {
      {"no name and no id", kPlain, "<LAYER type='featureclass'/>", KXL_LAYER_NAMEIDNOTFOUND},
      {"target without name and id", kTarget, "<TARGETLAYER type='featureclass'/>", KXL_LAYER_NAMEIDNOTFOUND},
      {"plain layer without type", kPlain, "<LAYER id='a'>" + std::string(kDataset) + "</LAYER>",
       KXL_LAYER_TYPENOTFOUND},
      {"target with a name only", kTarget, "<TARGETLAYER name='a'><QUERY><BUFFER/></QUERY></TARGETLAYER>", KXL_SUCCESS},
      {"request layer with an id only", kRequest, "<LAYER id='a'/>", KXL_SUCCESS},
      {"type feature", kPlain, "<LAYER id='a' type='feature'" + withDataset + "</LAYER>", KXL_LAYER_TYPEUNKNOWN},
      {"type in mixed case", kPlain, "<LAYER id='a' type='FeatureClass'" + withDataset + "</LAYER>", KXL_SUCCESS},
      {"target of type image", kTarget, "<TARGETLAYER id='a' type='image'" + withDataset + "</TARGETLAYER>",
       KXL_LAYER_TYPEUNKNOWN},
      {"request layer of type acetate", kRequest,
       "<LAYER id='a' type='acetate'><OBJECT units='pixel'><NORTHARROW type='1' coords='1 2'/></OBJECT></LAYER>",
       KXL_LAYER_TYPEUNKNOWN},
      {"feature layer without DATASET", kPlain, "<LAYER id='a' type='featureclass'/>", KXL_LAYER_DATASETSNOTFOUND},
      {"target feature layer without DATASET", kTarget, "<TARGETLAYER id='a' type='featureclass'/>", KXL_SUCCESS},
      {"failing DATASET", kPlain, "<LAYER id='a' type='featureclass'><DATASET name='x'/></LAYER>",
       KXL_DATASET_WORKSPACENOTFOUND},
      {"failing query", kPlain,
       "<LAYER id='a' type='featureclass'" + withDataset + "<SPATIALQUERY><SPATIALFILTER/></SPATIALQUERY></LAYER>",
       KXL_SPATIALFILTER_RELATIONNOTFOUND},
      {"failing DENSIFY", kPlain, "<LAYER id='a' type='featureclass'" + withDataset + "<DENSIFY/></LAYER>",
       KXL_DENSIFY_TOLERANCENOTFOUND},
      {"failing COORDSYS", kPlain, "<LAYER id='a' type='featureclass'" + withDataset + "<COORDSYS/></LAYER>",
       KXL_COORDSYS_INCORRECT},
      {"failing renderer", kPlain, "<LAYER id='a' type='featureclass'" + withDataset + "<SIMPLERENDERER/></LAYER>",
       KXL_SIMPLERENDERER_SYMBOLNOTFOUND},
      {"extension without type", kPlain, "<LAYER id='a' type='featureclass'" + withDataset + "<EXTENSION/></LAYER>",
       KXL_EXTENSION_TYPENOTFOUND},
      {"geocode extension without GCSTYLE", kPlain,
       "<LAYER id='a' type='featureclass'" + withDataset + "<EXTENSION type='Geocode'/></LAYER>",
       KXL_GCSTYLE_TAGNOTFOUND},
      {"acetate layer without OBJECT", kPlain, "<LAYER id='a' type='acetate'><X/></LAYER>", KXL_LAYER_OBJECTNOTFOUND},
      {"acetate object without units", kPlain,
       "<LAYER id='a' type='acetate'><OBJECT><NORTHARROW type='1' coords='1 2'/></OBJECT></LAYER>",
       KXL_ACETATE_OBJECT_UNITSNOTFOUND},
      {"image layer without DATASET", kPlain, "<LAYER id='a' type='image'><RASTER_RENDERER/></LAYER>",
       KXL_LAYER_DATASETSNOTFOUND},
      {"image layer with a failing raster renderer", kPlain,
       "<LAYER id='a' type='image'" + withDataset +
           "<RASTER_RENDERER><RASTER_RANGE upper='2'/></RASTER_RENDERER></LAYER>",
       KXL_RASTERRANGE_LOWERNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlLayer> layer;
    EXPECT_EQ(readLayer(c.xml, c.form, layer), c.result);
    EXPECT_TRUE(layer);  // kept, also partly read
  }
}

TEST_F(LayerMapTest, AFeatureLayerKeepsTheFirstOfEachChildAndEveryExtension) {
  VemRef<IKxlLayer> layer;
  ASSERT_EQ(readLayer("<LAYER id='a' type='featureclass'><RASTER_RENDERER/><IMAGEPROPERTIES transparency='0.5'/>"
                      "<DATASET name='first' workspace='w'/><DATASET name='second' workspace='w'/>"
                      "<SIMPLERENDERER><SIMPLELINESYMBOL/></SIMPLERENDERER><GROUPRENDERER/>"
                      "<EXTENSION type='metadata'><A/></EXTENSION><QUERY where='a=1'/><QUERY/>"
                      "<EXTENSION type='extract'><EXTRACTPARAMS/></EXTENSION></LAYER>",
                      kPlain, layer),
            1);
  EXPECT_EQ(utf8(VemRef<IKxlDataset>(layer->getDataset())->getName().getString()), "first");
  VemRef<IKxlRenderer> renderer(layer->getRenderer());
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->getRendererType(), IID_IKxlSimpleRenderer);
  EXPECT_EQ(utf8(VemRef<IKxlQuery>(layer->getQuery())->getWhere().getString()), "a=1");
  EXPECT_FALSE(VemRef<IKxlImageProperties>(layer->getImageProperties()));
  VemRef<CVemObjectList> extensions(layer->getExtensions());
  ASSERT_EQ(extensions->getCount(), 2);
  const char* const types[] = {"metadata", "extract"};
  for (int i = 0; i < 2; ++i) {
    VemRef<IVemObject> item(extensions->getAt(i));
    auto extension = VemRef<IKxlExtension>::query(static_cast<IKxlObject*>(item.get()), IID_IKxlExtension);
    ASSERT_TRUE(extension) << i;
    EXPECT_EQ(utf8(extension->getType()->getString()), types[i]);
  }
  EXPECT_EQ(VemRef<CVemObjectList>(layer->getObjects())->getCount(), 0);
  EXPECT_TRUE(VemRef<IKxlObject>::query(layer.get(), IID_IKxlLayer));
  EXPECT_TRUE(layer->getTagName().isEmpty());
}

TEST_F(LayerMapTest, AnImageLayerTakesItsRasterRendererAndProperties) {
  VemRef<IKxlLayer> layer;
  ASSERT_EQ(readLayer("<LAYER id='a' type='image'><SIMPLERENDERER/><IMAGEPROPERTIES transparency='0.5'/>"
                      "<RASTER_RENDERER><RASTER_OTHER color='1,2,3'/></RASTER_RENDERER>" +
                          std::string(kDataset) + "<EXTENSION/></LAYER>",
                      kPlain, layer),
            1);
  VemRef<IKxlRenderer> renderer(layer->getRenderer());
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->getRendererType(), IID_IKxlRasterRenderer);
  EXPECT_TRUE(VemRef<IKxlImageProperties>(layer->getImageProperties()));
  EXPECT_EQ(VemRef<CVemObjectList>(layer->getExtensions())->getCount(), 0);
}

TEST_F(LayerMapTest, RenderersOfUnpartitionedKrvDatasetsGetTheDatasetNameAsPrefix) {
  const std::string workspaces =
      "<KRVWORKSPACE name='streets' file='s.krv'/><SHAPEWORKSPACE name='shapes' directory='d'/>"
      "<KRVWORKSPACE name='Other' file='o.krv'/><SHAPEWORKSPACE name='twin' directory='t'/>"
      "<KRVWORKSPACE name='twin' file='t.krv'/>";
  const std::string label = "<SIMPLELABELRENDERER field='NAME'><TEXTSYMBOL/></SIMPLELABELRENDERER>";
  struct Case {
    const char* name;
    const char* dataset;
    const char* field;
  };
  const Case cases[] = {
      {"dataset of a KRV workspace", "<DATASET name='roads' workspace='streets'/>", "roads.NAME"},
      {"partitioned dataset",
       "<DATASET name='roads' workspace='streets'><PARTITION name='p'>"
       "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></PARTITION></DATASET>",
       "NAME"},
      {"dataset of a shape workspace", "<DATASET name='roads' workspace='shapes'/>", "NAME"},
      {"workspace name in another case", "<DATASET name='roads' workspace='other'/>", "NAME"},
      {"name of a shape and a KRV workspace", "<DATASET name='roads' workspace='twin'/>", "roads.NAME"},
      {"dataset of another layer", "<DATASET fromlayer='x'/>", "NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlMapElement> mapElement;
    ASSERT_EQ(
        readElement(map(workspaces, std::string("<LAYER id='a' type='featureclass'>") + c.dataset + label + "</LAYER>"),
                    &context, mapElement),
        1);
    EXPECT_EQ(labelField(mapElement.get()), c.field);
  }
  // Outside a map a layer has no workspaces: no prefix.
  VemRef<IKxlLayer> layer;
  ASSERT_EQ(
      readLayer("<LAYER id='a' type='featureclass'><DATASET name='roads' workspace='streets'/>" + label + "</LAYER>",
                kPlain, layer),
      1);
  VemRef<IKxlRenderer> renderer(layer->getRenderer());
  EXPECT_EQ(
      utf8(
          VemRef<IKxlSimpleLabelRenderer>::query(renderer.get(), IID_IKxlSimpleLabelRenderer)->getField()->getString()),
      "NAME");
}

TEST_F(LayerMapTest, StoredQueriesOfAKrvLayerQualifyTheirFields) {
  VemRef<CKxlMapElement> mapElement;
  ASSERT_EQ(readElement(map("<KRVWORKSPACE name='k'/>",
                            "<LAYER id='a' type='featureclass'><DATASET name='roads' workspace='k'/>"
                            "<EXTENSION type='storedquery'><STOREDQUERIES><STOREDQUERY name='q'>"
                            "<QUERY subfields='NAME TYPE'/></STOREDQUERY></STOREDQUERIES></EXTENSION></LAYER>"),
                        &context, mapElement),
            1);
  const std::string written = writtenKxl(mapElement.get());
  EXPECT_NE(written.find("subfields=\"roads.NAME roads.TYPE\""), std::string::npos) << written;
}

TEST_F(LayerMapTest, MapRequiredPartsGiveTheirCodes) {
  const std::string layer = std::string("<LAYER id='a' type='featureclass'>") + kDataset + "</LAYER>";
  const std::string workspaces = "<SHAPEWORKSPACE name='w' directory='d'/>";
  struct Case {
    const char* name;
    std::string xml;
    int result;
  };
  const Case cases[] = {
      {"no PROPERTIES", "<MAP><WORKSPACES/>" + layer + "</MAP>", KXL_MAP_PROPERTIESNOTFOUND},
      {"PROPERTIES without envelope", "<MAP><PROPERTIES/><WORKSPACES/>" + layer + "</MAP>",
       KXL_PROPERITES_ENVELOPENOTFOUND},
      {"no WORKSPACES", std::string("<MAP>") + kProperties + layer + "</MAP>", KXL_MAP_WORKSPACESNOTFOUND},
      {"no LAYER", map(workspaces, ""), KXL_MAP_LAYERNOTFOUND},
      {"a LAYER below another element only", map(workspaces, "<GROUP>" + layer + "</GROUP>"), KXL_MAP_LAYERNOTFOUND},
      {"unnamed workspace", map("<SHAPEWORKSPACE/>", layer), KXL_WORKSPACE_NAMENOTFOUND},
      {"a MARDON workspace and no LAYER", map("<mardonworkspace/>", ""), KXL_SUCCESS},
      {"empty WORKSPACES", map("", layer), KXL_SUCCESS},
      {"two layers with one id", map(workspaces, layer + layer), KXL_MAP_LAYERNONUNIQUEID},
      {"two layers with names only",
       map(workspaces, std::string("<LAYER name='a' type='featureclass'>") + kDataset +
                           "</LAYER><LAYER name='b' type='featureclass'>" + kDataset + "</LAYER>"),
       KXL_MAP_LAYERNONUNIQUEID},
      {"ids differing in case", map(workspaces, layer + "<LAYER id='A' type='featureclass'>" + kDataset + "</LAYER>"),
       KXL_SUCCESS},
      {"a failing layer", map(workspaces, layer + "<LAYER id='b'/>"), KXL_LAYER_TYPENOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readResult<CKxlMapElement>(c.xml), c.result);
  }
}

TEST_F(LayerMapTest, AMapKeepsItsWorkspacesAndLayersInOrder) {
  VemRef<CKxlMapElement> mapElement;
  ASSERT_EQ(readElement("<MAP dynamic='true' dynamicfeature='maybe'>" + std::string(kProperties) +
                            "<WORKSPACES><SHAPEWORKSPACE name='w' directory='d'/><MARDONWORKSPACE/></WORKSPACES>"
                            "<LAYER id='b' type='featureclass'><DATASET name='x' workspace='w'/></LAYER>"
                            "<LAYER id='a' type='acetate'><OBJECT units='pixel'>"
                            "<NORTHARROW type='1' coords='1 2'/></OBJECT></LAYER></MAP>",
                        &context, mapElement),
            1);
  EXPECT_EQ(mapElement->getDynamic().getBool(), 1);
  EXPECT_FALSE(mapElement->getDynamicFeature().isValid());
  EXPECT_TRUE(VemRef<IKxlProperties>(mapElement->getProperties()));
  EXPECT_EQ(VemRef<CVemObjectList>(mapElement->getWorkspaces())->getCount(), 2);
  VemRef<CVemObjectList> layers(mapElement->getLayers());
  ASSERT_EQ(layers->getCount(), 2);
  const char* const ids[] = {"b", "a"};
  for (int i = 0; i < 2; ++i) {
    VemRef<IVemObject> item(layers->getAt(i));
    auto layer = VemRef<IKxlLayer>::query(static_cast<IKxlObject*>(item.get()), IID_IKxlLayer);
    ASSERT_TRUE(layer) << i;
    EXPECT_EQ(utf8(layer->getId().getString()), ids[i]);
  }
  auto acetate =
      VemRef<IKxlLayer>::query(static_cast<IKxlObject*>(VemRef<IVemObject>(layers->getAt(1)).get()), IID_IKxlLayer);
  EXPECT_EQ(VemRef<CVemObjectList>(acetate->getObjects())->getCount(), 1);
  EXPECT_TRUE(VemRef<IKxlObject>::query(mapElement.get(), IID_IKxlMap));
  EXPECT_EQ(utf8(mapElement->getTagName()), "MAP");
}

TEST_F(LayerMapTest, LayersWriteTheirAttributesAndChildrenInAFixedOrder) {
  EXPECT_EQ(layerRoundTrip("<LAYER maxscale='1:10' minscale='1:5' visible='TRUE' id='i&amp;d' name='a &lt; b' "
                           "type='featureclass' ignore_scale_for_query='true'>"
                           "<EXTENSION type='metadata'><A/></EXTENSION><SIMPLERENDERER><SIMPLELINESYMBOL/>"
                           "</SIMPLERENDERER><QUERY where='x'/><DENSIFY tolerance='2'/><COORDSYS id='4326'/>"
                           "<DATASET name='r' workspace='w'/></LAYER>",
                           kPlain),
            "<LAYER type=\"featureclass\" name=\"a &lt; b\" id=\"i&amp;d\" visible=\"TRUE\" minscale=\"1:5\" "
            "maxscale=\"1:10\">\r\n"
            "<DATASET name=\"r\" type=\"\" workspace=\"w\" >\r\n</DATASET>\r\n"
            "<COORDSYS id=\"4326\" />\r\n<DENSIFY tolerance=\"2\" />\r\n"
            "<QUERY subfields=\"\" where=\"x\" >\r\n</QUERY>\r\n"
            "<SIMPLERENDERER>\r\n<SIMPLELINESYMBOL />\r\n</SIMPLERENDERER>\r\n"
            " <EXTENSION type=\"metadata\"><A/></EXTENSION>\r\n</LAYER>\r\n");
  EXPECT_EQ(layerRoundTrip("<TARGETLAYER name='t'/>", kTarget), "<TARGETLAYER name=\"t\">\r\n</TARGETLAYER>\r\n");
  EXPECT_EQ(layerRoundTrip("<LAYER id='t' type='featureclass'/>", kRequest),
            "<LAYER type=\"featureclass\" id=\"t\">\r\n</LAYER>\r\n");
  const std::string image = layerRoundTrip(
      "<LAYER id='i' type='image'><RASTER_RENDERER/><COORDSYS id='1'/><QUERY/>"
      "<IMAGEPROPERTIES transcolor='1,2,3'/><DATASET name='r' workspace='w'/></LAYER>",
      kPlain);
  EXPECT_EQ(image.rfind("<LAYER type=\"image\" id=\"i\">\r\n<IMAGEPROPERTIES", 0), 0u) << image;
  EXPECT_LT(image.find("<DATASET"), image.find("<COORDSYS"));
  EXPECT_LT(image.find("<QUERY"), image.find("<RASTER_RENDERER"));
  layerRoundTrip(
      "<LAYER id='a' type='acetate'><OBJECT units='pixel'><NORTHARROW type='1' coords='1 2'/></OBJECT>"
      "<OBJECT units='pixel'><SCALEBAR coords='3 4'/></OBJECT></LAYER>",
      kPlain);
}

TEST_F(LayerMapTest, AMapWritesItsWorkspacesEvenWhenThereAreNone) {
  EXPECT_EQ(roundTrip<CKxlMapElement>("<MAP dynamicfeature='false'>" + std::string(kProperties) +
                                      "<WORKSPACES><MARDONWORKSPACE/></WORKSPACES></MAP>"),
            "<MAP dynamicfeature=\"false\">\r\n<PROPERTIES>\r\n"
            "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" />\r\n</PROPERTIES>\r\n"
            "<WORKSPACES>\r\n <MARDONWORKSPACE/>\r\n</WORKSPACES>\r\n</MAP>\r\n");
  const std::string empty =
      roundTrip<CKxlMapElement>(map("", "<LAYER id='a' type='featureclass'>" + std::string(kDataset) + "</LAYER>"));
  EXPECT_NE(empty.find("<WORKSPACES>\r\n</WORKSPACES>\r\n<LAYER"), std::string::npos) << empty;
}

TEST_F(LayerMapTest, RequestsHandOutTheirLayersAsLayers) {
  ParsedXml parsed("<BUFFER distance='1'><TARGETLAYER id='t' type='featureclass'/></BUFFER>");
  VemRef<CKxlBufferElement> buffer(new CKxlBufferElement(&context));
  ASSERT_EQ(buffer->read(parsed.root()), 1);
  VemRef<IKxlLayer> target(buffer->getTargetLayer());
  ASSERT_TRUE(target);
  EXPECT_EQ(utf8(target->getId().getString()), "t");
  EXPECT_EQ(writtenKxl(target.get()), "<TARGETLAYER type=\"featureclass\" id=\"t\">\r\n</TARGETLAYER>\r\n");

  VemRef<IKxlParser> parser(createKxlParser());
  ASSERT_EQ(parser->parse(CVemString("<KXML><REQUEST><GET_FEATURES><LAYER id='roads'/><QUERY/></GET_FEATURES>"
                                     "</REQUEST></KXML>")),
            1);
  auto features = VemRef<IKxlGetFeatures>::query(VemRef<IKxlObject>(parser->getCommand()).get(), IID_IKxlGetFeatures);
  ASSERT_TRUE(features);
  EXPECT_EQ(utf8(VemRef<IKxlLayer>(features->getLayer())->getId().getString()), "roads");

  ASSERT_EQ(parser->parse(CVemString(
                ("<KXML><CONFIG>" + map("", "<LAYER id='a' type='featureclass'>" + std::string(kDataset) + "</LAYER>") +
                 "</CONFIG></KXML>")
                    .c_str())),
            1);
  auto config = VemRef<IKxlConfig>::query(VemRef<IKxlObject>(parser->getCommand()).get(), IID_IKxlConfig);
  ASSERT_TRUE(config);
  VemRef<IKxlMap> mapElement(config->getMap());
  ASSERT_TRUE(mapElement);
  EXPECT_EQ(VemRef<CVemObjectList>(mapElement->getLayers())->getCount(), 1);
}

}  // namespace
