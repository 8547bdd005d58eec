// The coordinate-system, dataset, partition and workspace elements: their required
// attributes and codes, which value wins when both are given, the workspace's node copy,
// and every element written back and read again to the same text.
#include <xercesc/dom/DOMDocument.hpp>

#include <thread>
#include <vector>

#include <functional>
#include <string>

#include "ElementRoundTrip.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlDatasetElement.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class LocationElementTest : public ElementRoundTripTest {};

TEST_F(LocationElementTest, RequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::function<int(const std::string&)> read;
    const char* xml;
    int result;
  };
  auto coordSys = [this](const std::string& xml) { return readResult<CKxlCoordSysElement>(xml); };
  auto dataset = [this](const std::string& xml) { return readResult<CKxlDatasetElement>(xml); };
  auto partition = [this](const std::string& xml) { return readResult<CKxlPartitionElement>(xml); };
  auto workspace = [this](const std::string& xml) { return readResult<CKxlWorkspaceElement>(xml); };
  const Case cases[] = {
      {"coordsys without anything", coordSys, "<COORDSYS/>", KXL_COORDSYS_INCORRECT},
      {"coordsys with an id that is no number", coordSys, "<COORDSYS id='x'/>", KXL_COORDSYS_INCORRECT},
      {"coordsys by id", coordSys, "<COORDSYS id='4326'/>", KXL_SUCCESS},
      {"coordsys by string", coordSys, "<FILTERCOORDSYS string='GEOGCS[]'/>", KXL_SUCCESS},
      {"datum transformation alone", coordSys, "<COORDSYS datumtransformid='1241'/>", KXL_SUCCESS},
      {"dataset without workspace", dataset, "<DATASET name='a' type='point'/>", KXL_DATASET_WORKSPACENOTFOUND},
      {"dataset with workspace only", dataset, "<DATASET workspace='w'/>", KXL_SUCCESS},
      {"dataset of another layer", dataset, "<DATASET fromlayer='2'/>", KXL_SUCCESS},
      {"failing partition", dataset, "<DATASET workspace='w'><PARTITION/></DATASET>", KXL_PARTITION_NAMENOTFOUND},
      {"partition without name", partition, "<PARTITION><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></PARTITION>",
       KXL_PARTITION_NAMENOTFOUND},
      {"partition without envelope", partition, "<PARTITION name='p'/>", KXL_PARTITION_ENVELOPENOTFOUND},
      {"partition envelope without maxy", partition,
       "<PARTITION name='p'><ENVELOPE minx='0' miny='0' maxx='1'/></PARTITION>", KXL_ENVELOPE_MAXYNOTFOUND},
      {"unnamed workspace", workspace, "<KRVWORKSPACE directory='/data'/>", KXL_WORKSPACE_NAMENOTFOUND},
      {"empty workspace name", workspace, "<SHAPEWORKSPACE name=''/>", KXL_WORKSPACE_NAMENOTFOUND},
      {"unnamed mardon workspace", workspace, "<MARDONWORKSPACE server='db'/>", KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml), c.result);
  }
}

TEST_F(LocationElementTest, AStringWinsOverAnId) {
  VemRef<CKxlCoordSysElement> element;
  ASSERT_EQ(readElement("<FEATURECOORDSYS id='4326' string='GEOGCS[&quot;WGS&lt;84&quot;]' "
                        "datumtransformid='7' datumtransformstring='T'/>",
                        &context, element),
            1);
  EXPECT_FALSE(element->getId().isValid());
  EXPECT_EQ(utf8(element->getString().getString()), "GEOGCS[\"WGS<84\"]");
  EXPECT_FALSE(element->getDatumTransformId().isValid());
  EXPECT_EQ(writtenKxl(element.get()),
            "<FEATURECOORDSYS string=\"GEOGCS[&quot;WGS&lt;84&quot;]\" datumtransformstring=\"T\" />\r\n");
}

TEST_F(LocationElementTest, ADatasetOfAnotherLayerKeepsOnlyThatLayer) {
  VemRef<CKxlDatasetElement> element;
  ASSERT_EQ(readElement("<DATASET fromlayer='3' workspace='w' name='n'/>", &context, element), 1);
  EXPECT_FALSE(element->getWorkspace().isValid());
  EXPECT_FALSE(element->getName().isValid());
  EXPECT_EQ(writtenKxl(element.get()), "<DATASET fromlayer=\"3\" >\r\n</DATASET>\r\n");
}

TEST_F(LocationElementTest, KrvWorkspacesGetADefaultIndexDirectory) {
  VemRef<CKxlWorkspaceElement> krv;
  ASSERT_EQ(readElement("<KRVWORKSPACE name='k' directory='/data'/>", &context, krv), 1);
  EXPECT_TRUE(krv->isKrvWorkspace());
  EXPECT_EQ(utf8(krv->getGeoIndexDir().getString()), "c:\\temp");
  VemRef<CKxlWorkspaceElement> shape;
  ASSERT_EQ(readElement("<SHAPEWORKSPACE name='s' directory='/data'/>", &context, shape), 1);
  EXPECT_FALSE(shape->isKrvWorkspace());
  EXPECT_FALSE(shape->getGeoIndexDir().isValid());
  EXPECT_EQ(utf8(shape->getKind().getString()), "SHAPEWORKSPACE");
}

TEST_F(LocationElementTest, TheWorkspaceNodeCopyOutlivesTheRequest) {
  VemRef<CKxlWorkspaceElement> element;
  {
    ParsedXml parsed("<SDEWORKSPACE name='s' server='host' instance='5151'><EXTRA a='1'/></SDEWORKSPACE>");
    element = VemRef<CKxlWorkspaceElement>(new CKxlWorkspaceElement(&context));
    ASSERT_EQ(element->read(parsed.root()), 1);
  }
  xercesc::DOMElement* node = element->getElementNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(utf8(CVemUString(node->getAttribute(u"server"))), "host");
  EXPECT_EQ(utf8(CVemUString(node->getAttribute(u"instance"))), "5151");
  EXPECT_NE(node->getFirstElementChild(), nullptr);
  EXPECT_EQ(node->getOwnerDocument()->getDocumentElement(), node);
}

// The node copy holds what the request's node held: escaped and multi-line attribute values,
// nested elements, text, comments, CDATA and instructions.
TEST_F(LocationElementTest, TheWorkspaceNodeCopyHoldsAllItsNodeHeld) {
  ParsedXml parsed(
      "<SDEWORKSPACE name='s &amp; t' where='a &lt; b&#10;c&#9;q'><!-- note --><E k='&quot;v&quot;'>x &gt; y"
      "<![CDATA[<raw> & ]]></E><?step go?><F/></SDEWORKSPACE>");
  VemRef<CKxlWorkspaceElement> element(new CKxlWorkspaceElement(&context));
  ASSERT_EQ(element->read(parsed.root()), 1);
  CVemUString original, copy;
  appendNode(original, parsed.root());
  appendDomNode(copy, element->getElementNode());
  EXPECT_EQ(utf8(copy), utf8(original));
  EXPECT_EQ(utf8(CVemUString(element->getElementNode()->getAttribute(u"where"))), "a < b\nc\tq");
}

// The workspaces of one list keep their copies in one document, which outlives the request
// and the list: a document costs kilobytes, and a request may name thousands of workspaces.
TEST_F(LocationElementTest, TheWorkspacesOfAListShareOneDocumentForTheirCopies) {
  VemRef<IKxlWorkspace> first, last;
  {
    VemRef<CVemObjectList> list(new CVemObjectList);
    {
      ParsedXml parsed(
          "<WORKSPACES><SHAPEWORKSPACE name='a' directory='d1'/><KRVWORKSPACE name='b' file='f'><X/></KRVWORKSPACE>"
          "<SDEWORKSPACE name='c' server='s'/></WORKSPACES>");
      ASSERT_EQ(readWorkspaceList(parsed.root(), &context, list.get()), 1);
    }
    ASSERT_EQ(list->getCount(), 3);
    first = VemRef<IKxlWorkspace>(static_cast<IKxlWorkspace*>(static_cast<IKxlObject*>(list->getAt(0))));
    last = VemRef<IKxlWorkspace>(static_cast<IKxlWorkspace*>(static_cast<IKxlObject*>(list->getAt(2))));
  }
  xercesc::DOMElement* a = first->getElementNode();
  xercesc::DOMElement* c = last->getElementNode();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(a->getOwnerDocument(), c->getOwnerDocument());
  EXPECT_EQ(utf8(CVemUString(a->getAttribute(u"directory"))), "d1");
  EXPECT_EQ(utf8(CVemUString(c->getAttribute(u"server"))), "s");
  CVemUString copies;
  appendDomNode(copies, a->getOwnerDocument()->getDocumentElement());
  EXPECT_EQ(utf8(copies),
            "<COPIES><SHAPEWORKSPACE directory=\"d1\" name=\"a\"/><KRVWORKSPACE file=\"f\" name=\"b\"><X/>"
            "</KRVWORKSPACE><SDEWORKSPACE name=\"c\" server=\"s\"/></COPIES>");
}

// The DOM copies of a list are made when one is first asked for, all of them in document order
// whichever is asked first, and once however many threads ask at the same time.
TEST_F(LocationElementTest, TheDomCopiesOfAListAreMadeOnceInDocumentOrder) {
  VemRef<CVemObjectList> list(new CVemObjectList);
  {
    ParsedXml parsed(
        "<WORKSPACES><SHAPEWORKSPACE name='a'/><KRVWORKSPACE name='b'><X k='&lt;'>t</X><!--c--></KRVWORKSPACE>"
        "<SDEWORKSPACE name='c'/></WORKSPACES>");
    ASSERT_EQ(readWorkspaceList(parsed.root(), &context, list.get()), 1);
  }
  ASSERT_EQ(list->getCount(), 3);
  std::vector<VemRef<IKxlWorkspace>> workspaces;
  for (int i = 0; i < 3; ++i)
    workspaces.emplace_back(static_cast<IKxlWorkspace*>(static_cast<IKxlObject*>(list->getAt(i))));
  const int kThreads = 8;
  std::vector<xercesc::DOMElement*> seen(kThreads * 3, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 2; i >= 0; --i) seen[t * 3 + i] = workspaces[i]->getElementNode();
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[t * 3 + i], seen[i]);
  ASSERT_NE(seen[2], nullptr);
  CVemUString copies;
  appendDomNode(copies, seen[2]->getOwnerDocument()->getDocumentElement());
  EXPECT_EQ(utf8(copies),
            "<COPIES><SHAPEWORKSPACE name=\"a\"/><KRVWORKSPACE name=\"b\"><X k=\"&lt;\">t</X><!--c-->"
            "</KRVWORKSPACE><SDEWORKSPACE name=\"c\"/></COPIES>");
  for (int i = 0; i < 3; ++i) {
    CVemUString copy(u" ");
    appendDomNode(copy, workspaces[i]->getElementNode());
    EXPECT_EQ(utf8(copy), utf8(workspaces[i]->getElementText().getString()));
  }
}

// A workspace read again keeps the copy of the new node only; the old copy's document is freed.
TEST_F(LocationElementTest, AWorkspaceReadAgainKeepsTheNewNode) {
  VemRef<CKxlWorkspaceElement> element(new CKxlWorkspaceElement(&context));
  {
    ParsedXml first("<SHAPEWORKSPACE name='a' directory='first'/>");
    ASSERT_EQ(element->read(first.root()), 1);
  }
  ParsedXml second("<SHAPEWORKSPACE name='b' directory='second'/>");
  ASSERT_EQ(element->read(second.root()), 1);
  xercesc::DOMElement* node = element->getElementNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(utf8(CVemUString(node->getAttribute(u"directory"))), "second");
  EXPECT_EQ(node->getOwnerDocument()->getDocumentElement(), node);
  EXPECT_EQ(utf8(element->getName().getString()), "b");
}

// Content nested deeper than recursion could follow is copied and written whole.
TEST_F(LocationElementTest, DeeplyNestedWorkspaceContentIsCopied) {
  const int depth = 300000;
  std::string xml = "<SHAPEWORKSPACE name='s' directory='d'>";
  for (int i = 0; i < depth; ++i) xml += "<E>";
  for (int i = 0; i < depth; ++i) xml += "</E>";
  xml += "</SHAPEWORKSPACE>";
  ParsedXml parsed(xml);
  VemRef<CKxlWorkspaceElement> element(new CKxlWorkspaceElement(&context));
  ASSERT_EQ(element->read(parsed.root()), 1);
  const xercesc::DOMNode* node = element->getElementNode();
  int levels = 0;
  while ((node = node->getFirstChild()) != nullptr) ++levels;
  EXPECT_EQ(levels, depth);
}

TEST_F(LocationElementTest, ElementsWriteBackToTheSameText) {
  EXPECT_EQ(roundTrip<CKxlCoordSysElement>("<COORDSYS id='4326' datumtransformid='1241'/>"),
            "<COORDSYS id=\"4326\" datumtransformid=\"1241\" />\r\n");
  EXPECT_EQ(roundTrip<CKxlCoordSysElement>("<filtercoordsys string='a&amp;b'/>"),
            "<filtercoordsys string=\"a&amp;b\" />\r\n");
  EXPECT_EQ(roundTrip<CKxlDatasetElement>("<DATASET name='roads' type='line' workspace='w' description='d&lt;' "
                                          "showcolormaplegend='TRUE'><PARTITION name='p1'>"
                                          "<ENVELOPE minx='0' miny='1' maxx='2' maxy='3'/></PARTITION>"
                                          "<OTHER/><PARTITION name='p2'>"
                                          "<ENVELOPE minx='4' miny='5' maxx='6' maxy='7'/></PARTITION></DATASET>"),
            "<DATASET name=\"roads\" type=\"line\" workspace=\"w\" description=\"d&lt;\" "
            "showcolormaplegend=\"TRUE\" >\r\n"
            "<PARTITION name=\"p1\">\r\n<ENVELOPE minx=\"0\" miny=\"1\" maxx=\"2\" maxy=\"3\" />\r\n</PARTITION>\r\n"
            "<PARTITION name=\"p2\">\r\n<ENVELOPE minx=\"4\" miny=\"5\" maxx=\"6\" maxy=\"7\" />\r\n</PARTITION>\r\n"
            "</DATASET>\r\n");
  EXPECT_EQ(roundTrip<CKxlWorkspaceElement>("<SHAPEWORKSPACE name=\"s &amp; t\" directory=\"/data\" "
                                            "custom=\"kept\"><X/></SHAPEWORKSPACE>"),
            " <SHAPEWORKSPACE custom=\"kept\" directory=\"/data\" name=\"s &amp; t\"><X/></SHAPEWORKSPACE>\r\n");
}

TEST_F(LocationElementTest, ElementsAnswerTheirInterfaces) {
  VemRef<CKxlCoordSysElement> coordSys(new CKxlCoordSysElement(&context));
  VemRef<CKxlDatasetElement> dataset(new CKxlDatasetElement(&context));
  VemRef<CKxlPartitionElement> partition(new CKxlPartitionElement(&context));
  VemRef<CKxlWorkspaceElement> workspace(new CKxlWorkspaceElement(&context));
  const struct {
    IKxlObject* element;
    long id;
  } cases[] = {{coordSys.get(), IID_IKxlCoordSys},
               {dataset.get(), IID_IKxlDataset},
               {partition.get(), IID_IKxlPartition},
               {workspace.get(), IID_IKxlWorkspace}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    for (const auto& other : cases) {
      VemRef<IVemObject> answer(static_cast<IVemObject*>(c.element->queryInterface(other.id)));
      EXPECT_EQ(answer.get() != nullptr, other.id == c.id);
    }
    VemRef<IVemObject> base(static_cast<IVemObject*>(c.element->queryInterface(IID_IKxlObject)));
    EXPECT_NE(base.get(), nullptr);
  }
}

}  // namespace
