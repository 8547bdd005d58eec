// The compact tree requests are read into: the nodes a document gives, the node operations the
// element readers use, and the copies of subtrees that workspace lists keep.
#include <gtest/gtest.h>

#include <string>

#include "KxlTestSupport.h"
#include "requestparser/KxlDocument.h"
#include "requestparser/KxlDomUtils.h"

namespace {

using kxl::Node;

// The children of `node` as one letter per node (E element, T text, C CDATA, M comment,
// P instruction) followed by its name or value in brackets.
std::string children(const Node* node) {
  std::string out;
  for (const Node* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    EXPECT_EQ(child->getParentNode(), node);
    switch (child->getNodeType()) {
      case Node::ELEMENT_NODE:
        out += "E[" + utf8(icu::UnicodeString(child->getTagName())) + "]";
        break;
      case Node::TEXT_NODE:
        out += "T[" + utf8(icu::UnicodeString(child->getNodeValue())) + "]";
        break;
      case Node::CDATA_SECTION_NODE:
        out += "C[" + utf8(icu::UnicodeString(child->getNodeValue())) + "]";
        break;
      case Node::COMMENT_NODE:
        out += "M[" + utf8(icu::UnicodeString(child->getNodeValue())) + "]";
        break;
      case Node::PROCESSING_INSTRUCTION_NODE:
        out += "P[" + utf8(icu::UnicodeString(child->getTagName())) + " " +
               utf8(icu::UnicodeString(child->getNodeValue())) + "]";
        break;
    }
  }
  return out;
}

}  // namespace

TEST(DocumentTree, NodesAreThoseTheDomParserMakes) {
  struct Case {
    const char* name;
    const char* xml;
    const char* children;
  } cases[] = {
      {"empty element", "<A/>", ""},
      // Text read in pieces around references is one node, as in the DOM.
      {"text around references", "<A>a &amp; b&#10;c</A>", "T[a & b\nc]"},
      {"cdata between texts", "<A>x<![CDATA[<y>]]>z</A>", "T[x]C[<y>]T[z]"},
      {"comment and instruction", "<A><!--note--><?go now?></A>", "M[note]P[go now]"},
      {"elements and whitespace", "<A>\n <B/>\n <C>t</C>\n</A>", "T[\n ]E[B]T[\n ]E[C]T[\n]"},
      {"nothing of the prolog is kept", "<?xml version='1.0'?><!--before--><A/><!--after-->", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml xml(c.xml);
    ASSERT_NE(xml.root(), nullptr);
    EXPECT_EQ(utf8(icu::UnicodeString(xml.root()->getTagName())), "A");
    EXPECT_EQ(xml.root()->getParentNode(), nullptr);
    EXPECT_EQ(children(xml.root()), c.children);
  }
}

TEST(DocumentTree, AttributesKeepTheirOrderAndReadExactly) {
  ParsedXml xml("<A z='1' a='&lt;2&#9;' m=''>t<B/>u<C/></A>");
  const Node* root = xml.root();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->getAttributeCount(), 3u);
  EXPECT_EQ(utf8(icu::UnicodeString(root->getAttributeAt(0).name)), "z");
  EXPECT_EQ(utf8(icu::UnicodeString(root->getAttributeAt(1).name)), "a");
  EXPECT_EQ(utf8(icu::UnicodeString(root->getAttribute(u"a"))), "<2\t");
  EXPECT_TRUE(root->hasAttribute(u"m"));
  EXPECT_EQ(utf8(icu::UnicodeString(root->getAttribute(u"m"))), "");
  // Absent reads as empty, as the DOM gives it; names match exactly.
  EXPECT_FALSE(root->hasAttribute(u"Z"));
  EXPECT_EQ(utf8(icu::UnicodeString(root->getAttribute(u"Z"))), "");
  EXPECT_EQ(utf8(icu::UnicodeString(root->getNodeValue())), "");
  const Node* b = root->getFirstElementChild();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(utf8(icu::UnicodeString(b->getTagName())), "B");
  const Node* c = b->getNextElementSibling();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(utf8(icu::UnicodeString(c->getTagName())), "C");
  EXPECT_EQ(c->getNextElementSibling(), nullptr);
  EXPECT_FALSE(b->hasChildNodes());
}

TEST(DocumentTree, BrokenXmlGivesNoDocument) {
  for (const char* xml : {"", "<A>", "<A></B>", "<A/><B/>", "<!DOCTYPE A [<!ENTITY e 'x'>]><A>&e;</A>", "text"}) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(ParsedXml(xml).root(), nullptr);
  }
}

// A copy lives in its own document after the source is gone and holds the same nodes, deep
// nesting included.
TEST(DocumentTree, CopiesOfSubtreesAreWhole) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<E>";
  deep += "x";
  for (int i = 0; i < 100000; ++i) deep += "</E>";
  const std::string sources[] = {
      "<W name='a &amp; b'>t1<X k='&quot;v&quot;'><Y/>t2</X><![CDATA[<raw>]]><!--c--><?go now?>t3</W>",
      "<W>" + deep + "</W>",
  };
  for (const std::string& source : sources) {
    kxl::Document copies;
    copies.startElement(copies.elementName(u"COPIES", 1), 0);
    std::string expected;
    const Node* first = nullptr;
    const Node* second = nullptr;
    {
      ParsedXml xml(source);
      ASSERT_NE(xml.root(), nullptr);
      CVemUString text;
      appendNode(text, xml.root());
      expected = utf8(text);
      first = copies.appendCopy(xml.root());
      second = copies.appendCopy(xml.root());
    }
    copies.endElement();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getNextSibling(), second);
    EXPECT_EQ(first->getParentNode(), copies.getDocumentElement());
    for (const Node* copy : {first, second}) {
      CVemUString text;
      appendNode(text, copy);
      EXPECT_EQ(utf8(text), expected);
    }
  }
}
