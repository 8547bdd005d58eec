// The element base: reference counting, interfaces, the context copy, reading
// attributes from the DOM, writing KXML, and the DOM helpers of the readers.
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMText.hpp>

#include <string>

#include "KxlTestSupport.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"
#include "vemtest/RunTool.h"

namespace {

const auto* const kXerces = ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

// A minimal element class built the way the parser's element classes are: a POINT with
// the doubles "x" and "y" (both required) and the string "name".
class TestPointElement : public CKxlElement<> {
 public:
  explicit TestPointElement(const CKxlParseContext* context) : CKxlElement(context) {}

  void* queryInterface(long id) override {
    if (id == 9999) {
      addRef();
      return static_cast<IKxlObject*>(this);
    }
    return CKxlElement::queryInterface(id);
  }

  int read(const kxl::Node* element) {
    storeTagName(element);
    readAttribute(element, u"x", m_x, KXL_TYPE_DOUBLE);
    readAttribute(element, u"y", m_y, KXL_TYPE_DOUBLE);
    readAttribute(element, u"name", m_name, KXL_TYPE_STRING, 1);
    if (!m_x.isValid()) return KXL_ENVELOPE_MINXNOTFOUND;
    if (!m_y.isValid()) return KXL_ENVELOPE_MINYNOTFOUND;
    return KXL_SUCCESS;
  }

  void appendKxl(CVemUString& out, CFormatter* formatter) override {
    out.append(u"<POINT");
    if (m_x.isValid()) out.append(u" x=\"").append(m_x.getText(formatter)).append(u'"');
    if (m_y.isValid()) out.append(u" y=\"").append(m_y.getText(formatter)).append(u'"');
    if (m_name.isValid()) out.append(u" name=\"").append(m_name.getString()).append(u'"');
    out.append(u"/>\r\n");
  }

  const CKxlParseContext& context() const { return m_context; }
  const CKxlValue& x() const { return m_x; }

 private:
  CKxlValue m_x{m_context.borrowFormatter()};
  CKxlValue m_y{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
};

class ElementBaseTest : public ::testing::Test {
 protected:
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context{english.get()};
};

std::string written(IKxlObject* element, CFormatter* formatter = nullptr) {
  CVemUString out;
  element->appendKxl(out, formatter);
  return utf8(out);
}

std::string domText(const xercesc::DOMNode* node) {
  CVemUString out;
  appendDomNode(out, node);
  return utf8(out);
}

std::string domText(const kxl::Node* node) {
  CVemUString out;
  appendNode(out, node);
  return utf8(out);
}

}  // namespace

TEST_F(ElementBaseTest, ReadsAndWritesItsAttributes) {
  ParsedXml xml("<point x='1.5' y=' -2 ' name='a &lt;b&gt; &amp; c'/>");
  VemRef<TestPointElement> point(new TestPointElement(&context));
  EXPECT_TRUE(point->getTagName().isEmpty());
  ASSERT_EQ(point->read(xml.root()), KXL_SUCCESS);
  EXPECT_EQ(utf8(point->getTagName()), "point");
  EXPECT_EQ(written(point.get()), "<POINT x=\"1.5\" y=\"-2\" name=\"a &lt;b&gt; &amp; c\"/>\r\n");
  VemRef<CFormatter> german = formatterFor("de", "DE");
  EXPECT_EQ(written(point.get(), german.get()), "<POINT x=\"1,5\" y=\"-2\" name=\"a &lt;b&gt; &amp; c\"/>\r\n");

  ::testing::internal::CaptureStdout();
  point->print();
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "<POINT x=\"1.5\" y=\"-2\" name=\"a &lt;b&gt; &amp; c\"/>\r\n");
}

TEST_F(ElementBaseTest, AttributeNamesMatchExactly) {
  ParsedXml xml("<POINT X='1' y='2'/>");
  VemRef<TestPointElement> point(new TestPointElement(&context));
  EXPECT_EQ(point->read(xml.root()), KXL_ENVELOPE_MINXNOTFOUND);
  // The failed read leaves what it reached.
  EXPECT_EQ(utf8(point->getTagName()), "POINT");
  EXPECT_EQ(written(point.get()), "<POINT y=\"2\"/>\r\n");
}

TEST_F(ElementBaseTest, InterfacesAndReferences) {
  const long formattersBefore = english->refCount();
  CMapUnits* units = nullptr;
  TestPointElement* point = nullptr;
  {
    CKxlParseContext creator(english.get());
    units = creator.getMapUnits();
    units->addRef();
    point = new TestPointElement(&creator);
  }
  EXPECT_EQ(point->refCount(), 1);
  struct Case {
    long id;
    bool answered;
  } cases[] = {{24, true}, {9000, true}, {9999, true}, {9001, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    void* answer = point->queryInterface(c.id);
    EXPECT_EQ(answer != nullptr, c.answered);
    if (answer) static_cast<IKxlObject*>(answer)->release();
  }
  EXPECT_EQ(point->refCount(), 1);
  EXPECT_EQ(point->clone(), nullptr);
  // The element keeps its creator's formatter and map units until released, also once the
  // context it was made from is gone.
  EXPECT_GT(english->refCount(), formattersBefore);
  EXPECT_EQ(units->refCount(), 2);
  EXPECT_EQ(point->context().getMapUnits(), units);
  point->release();
  EXPECT_EQ(english->refCount(), formattersBefore);
  EXPECT_EQ(units->refCount(), 1);
  units->release();
}

TEST_F(ElementBaseTest, ElementsCopyTheContextButShareTheMapUnits) {
  context.setVersion(u"1.1", -1);
  VemRef<TestPointElement> point(new TestPointElement(&context));
  context.setVersion(u"1.0", -1);
  context.getMapUnits()->setMapUnits(CVemUString("FEET"));
  EXPECT_EQ(point->context().getTupleSeparator(), u';');
  EXPECT_EQ(point->context().getMapUnits()->getMapUnits(), 4);
  EXPECT_EQ(point->x().getFormatter(), english.get());
}

TEST(DomHelpers, FindChildElements) {
  ParsedXml xml(
      "<LAYER>text<!-- note --><Dataset n='1'/><QUERY/><DATASET n='2'/><deep><DATASET n='3'/></deep></LAYER>");
  const kxl::Node* found = nullptr;
  ASSERT_TRUE(findChildElement(xml.root(), "DATASET", found));
  EXPECT_EQ(utf8(icu::UnicodeString(found->getAttribute(u"n"))), "1");
  ASSERT_TRUE(findChildElement(xml.root(), "query", found));
  EXPECT_EQ(utf8(icu::UnicodeString(found->getTagName())), "QUERY");

  const kxl::Node* untouched = xml.root();
  EXPECT_FALSE(findChildElement(xml.root(), "RENDERER", untouched));
  EXPECT_EQ(untouched, xml.root());
  EXPECT_FALSE(findChildElement(nullptr, "DATASET", untouched));

  ASSERT_TRUE(findFirstChildElement(xml.root(), found));
  EXPECT_EQ(utf8(icu::UnicodeString(found->getTagName())), "Dataset");
  ParsedXml empty("<LAYER>only text<!-- and a comment --></LAYER>");
  EXPECT_FALSE(findFirstChildElement(empty.root(), found));
}

TEST(DomHelpers, WritesNodesBackAsXml) {
  struct Case {
    const char* name;
    const char* xml;
    const char* expected;
  } cases[] = {
      {"empty element", "<A/>", "<A/>"},
      {"attribute with a quote", "<A q='say \"hi\"'/>", "<A q=\"say &quot;hi&quot;\"/>"},
      {"attributes in the attribute map's order", "<A b='1' a='&lt;2&amp;'/>", "<A a=\"&lt;2&amp;\" b=\"1\"/>"},
      {"nested", "<A><B x='1'><C/></B><D/></A>", "<A><B x=\"1\"><C/></B><D/></A>"},
      {"cdata, comment, instruction", "<A><![CDATA[<raw>]]><!--c--><?go now?></A>",
       "<A><![CDATA[<raw>]]><!--c--><?go now?></A>"},
      // Text is escaped so that a reference in the request cannot become markup.
      {"text with markup characters", "<A>1 &lt; 2 &amp;&amp; <B/>ok</A>", "<A>1 &lt; 2 &amp;&amp; <B/>ok</A>"},
  };
  // Both trees write the same text: the request's own and the DOM the data sources get.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml xml(c.xml);
    ASSERT_NE(xml.root(), nullptr);
    EXPECT_EQ(domText(xml.root()), c.expected);
    ParsedDom dom(c.xml);
    ASSERT_NE(dom.root(), nullptr);
    EXPECT_EQ(domText(dom.root()), c.expected);
  }
  ParsedDom document("<KXML version='1.1'><REQUEST/></KXML>");
  EXPECT_EQ(domText(document.document()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KXML version=\"1.1\"><REQUEST/></KXML>");
  CVemUString unchanged("keep");
  appendDomNode(unchanged, nullptr);
  appendNode(unchanged, nullptr);
  EXPECT_EQ(utf8(unchanged), "keep");
}

TEST(DomHelpers, WrittenXmlIsCanonicallyTheSameDocument) {
  const std::string source =
      "<KXML version=\"1.1\"><WORKSPACES><SHAPEWORKSPACE name=\"a &amp; &quot;b&quot; &lt;c&gt; 'd'\" "
      "directory=\"C:\\data\"><!-- kept --><?hint data?><![CDATA[ <not markup> ]]>a &lt;b&gt; &amp; "
      "c<EMPTY/></SHAPEWORKSPACE></WORKSPACES></KXML>";
  ParsedDom dom(source);
  ASSERT_NE(dom.document(), nullptr);
  ParsedXml xml(source);
  ASSERT_NE(xml.root(), nullptr);
  const vemtest::ToolRun original = vemtest::runTool("xmllint --c14n -", source);
  ASSERT_EQ(original.status, 0) << original.errors;
  for (const std::string& text : {domText(dom.document()), domText(xml.root())}) {
    const vemtest::ToolRun rewritten = vemtest::runTool("xmllint --c14n -", text);
    ASSERT_EQ(rewritten.status, 0) << rewritten.errors;
    EXPECT_EQ(rewritten.output, original.output);
  }
}

TEST(DomHelpers, DeeplyNestedElementsDoNotExhaustTheStack) {
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  xercesc::DOMDocument* document = implementation->createDocument(nullptr, u"ROOT", nullptr);
  xercesc::DOMNode* node = document->getDocumentElement();
  const int depth = 200000;
  for (int i = 0; i < depth; ++i) node = node->appendChild(document->createElement(u"E"));
  node->appendChild(document->createTextNode(u"x"));
  std::string text = domText(document->getDocumentElement());
  EXPECT_EQ(text.size(), 6u + 7u + depth * 7u + 1u);
  EXPECT_EQ(text.substr(0, 9), "<ROOT><E>");
  EXPECT_NE(text.find("<E><E>x</E></E>"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 11), "</E></ROOT>");
  document->release();
}

TEST(DomHelpers, ImportedTreesAreWholeCopies) {
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"Core");
  struct Case {
    const char* name;
    std::string xml;
  };
  const int depth = 200000;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep += "<E>";
  deep += "x";
  for (int i = 0; i < depth; ++i) deep += "</E>";
  const Case cases[] = {
      {"empty element", "<A/>"},
      {"attributes, text and nested elements",
       "<A b='1' a='&lt;2'>t1<B x='y'><C/>t2</B><![CDATA[<raw>]]><!--c--><?go now?><D/>t3</A>"},
      // Deeper than the stack allows recursion to go.
      {"deeply nested", "<A>" + deep + "<B/></A>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml xml(c.xml);
    ASSERT_NE(xml.root(), nullptr);
    xercesc::DOMDocument* document = implementation->createDocument();
    xercesc::DOMElement* copy = importDomTree(document, xml.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOwnerDocument(), document);
    EXPECT_EQ(copy->getParentNode(), nullptr);
    EXPECT_EQ(domText(copy), domText(xml.root()));
    document->release();
  }
  EXPECT_EQ(importDomTree(nullptr, nullptr), nullptr);
}

// The copy a workspace or a legend keeps is the root of a document of its own, whole and
// still there after the parsed request is gone.
TEST(DomHelpers, CopiesAnElementIntoADocumentOfItsOwn) {
  DomDocumentPtr document;
  std::string original;
  {
    ParsedXml xml("<A b='1'>t<B x='y'/><!--c--></A>");
    original = domText(xml.root());
    document = copyToOwnDocument(xml.root());
    ASSERT_NE(document, nullptr);
  }
  const xercesc::DOMElement* root = document->getDocumentElement();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(domText(root), original);
}

TEST(DomHelpers, ReadsPointsInTheFormattersLocale) {
  VemRef<CFormatter> german = formatterFor("de", "DE");
  struct Case {
    const char* xml;
    int result;
    double x, y;  // the point after reading, which starts at (7, 8)
  } cases[] = {
      {"<POINT x='1,5' y='-2,25'/>", 1, 1.5, -2.25},
      {"<POINT x='1,5'/>", 0, 7, 8},
      {"<POINT x='' y='3'/>", 0, 7, 8},
      {"<POINT X='1' Y='2'/>", 0, 7, 8},
      {"<POINT x='abc' y='3'/>", 0, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ParsedXml xml(c.xml);
    CVemPt point(7, 8);
    EXPECT_EQ(readPointXY(point, xml.root(), german.get()), c.result);
    EXPECT_DOUBLE_EQ(point.x, c.x);
    EXPECT_DOUBLE_EQ(point.y, c.y);
  }
}
