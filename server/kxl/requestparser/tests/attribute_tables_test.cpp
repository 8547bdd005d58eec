// The attribute tables that drive the readers and writers of the elements: for every
// element with a table, a document setting each attribute of the table to a usable value
// is read and written back, and each attribute is written once with its value (field
// names qualified, then unqualified again), none that the table says is never written,
// and the written text reads again to the same text.
#include <functional>
#include <map>
#include <string>

#include "SymbolTestSupport.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/CKxlTextSymbols.h"
#include "requestparser/CKxlValueClasses.h"
#include "requestparser/KxlAttributeCatalog.h"
#include "requestparser/KxlResultCodes.h"

namespace {

using kxl::Node;

// An element read for the test, and how to unqualify its field names again (empty for
// elements that are read without a field prefix).
struct ReadElement {
  int result = KXL_FAILURE;
  VemRef<IKxlObject> element;
  std::function<void()> unqualify;
};
using Reader = std::function<ReadElement(const kxl::Node*)>;

const char* const kPrefix = "T";

class AttributeTableTest : public KxlContextTest {
 protected:
  Reader symbols() {
    return [this](const kxl::Node* root) {
      IKxlSymbol* symbol = nullptr;
      ReadElement read;
      read.result = createSymbolElement(root, symbol, CVemUString(kPrefix), &context);
      read.element = VemRef<IKxlObject>(symbol);
      if (symbol) read.unqualify = [symbol] { symbol->unqualifyFieldNames(); };
      return read;
    };
  }
  Reader renderers() {
    return [this](const kxl::Node* root) {
      IKxlRenderer* renderer = nullptr;
      ReadElement read;
      read.result = createRendererElement(root, renderer, CVemUString(kPrefix), &context);
      read.element = VemRef<IKxlObject>(renderer);
      if (renderer) read.unqualify = [renderer] { renderer->stripFieldPrefix(); };
      return read;
    };
  }
  Reader requests() {
    return [this](const kxl::Node* root) {
      IKxlObject* command = nullptr;
      ReadElement read;
      read.result = createRequestCommand(root, &context, 1, command);
      read.element = VemRef<IKxlObject>(command);
      return read;
    };
  }
  // An element made over the context alone, which has no field names.
  template <class T>
  Reader made() {
    return [this](const kxl::Node* root) {
      VemRef<T> element(new T(&context));
      ReadElement read;
      read.result = element->read(root);
      read.element = VemRef<IKxlObject>(element);
      return read;
    };
  }
  // A value class of a value-map renderer, read with the field prefix.
  template <class T>
  Reader valueClass() {
    return [this](const kxl::Node* root) {
      VemRef<T> element(new T(CVemUString(kPrefix), &context));
      ReadElement read;
      read.result = element->read(root);
      read.element = VemRef<IKxlObject>(element);
      T* held = element.get();
      read.unqualify = [held] { held->stripFieldPrefix(); };
      return read;
    };
  }
  Reader chartValues() {
    return [this](const kxl::Node* root) {
      VemRef<CKxlChartValue> element(new CKxlChartValue(CVemUString(kPrefix), &context));
      ReadElement read;
      read.result = element->read(root);
      read.element = VemRef<IKxlObject>(element);
      CKxlChartValue* held = element.get();
      read.unqualify = [held] { held->unqualifyFieldNames(); };
      return read;
    };
  }
};

// A usable text of each value type, and the text it is written back as.
const std::map<long, std::string> kSampleOfType = {
    {KXL_TYPE_BOOL, "true"},  {KXL_TYPE_STRING, "a&amp;b"}, {KXL_TYPE_INT, "7"},
    {KXL_TYPE_DOUBLE, "2.5"}, {KXL_TYPE_COLOR, "1,2,3"},    {KXL_TYPE_PAIR, "3,4"},
};

std::string utf8Name(const UChar* name) { return utf8(icu::UnicodeString(name)); }

// The element's start tag of a written text, where its own attributes are.
std::string startTag(const std::string& written) { return written.substr(0, written.find('>') + 1); }

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Each attribute of `attributes` is in `tag` once with its sample (qualified ones with
// `qualifier` in front), or not at all when it is never written.
void expectEveryAttributeWritten(const std::string& tag, const std::vector<kxl::AttributeInfo>& attributes,
                                 const std::string& qualifier) {
  for (const kxl::AttributeInfo& attribute : attributes) {
    const std::string name = " " + utf8Name(attribute.name) + "=\"";
    SCOPED_TRACE(name);
    if (attribute.flags & kxl::kNeverWritten) {
      EXPECT_EQ(occurrences(tag, name), 0u) << tag;
      continue;
    }
    const std::string value = (attribute.flags & kxl::kQualified ? qualifier : "") + kSampleOfType.at(attribute.type);
    EXPECT_EQ(occurrences(tag, name), 1u) << tag;
    EXPECT_NE(tag.find(name + value + "\""), std::string::npos) << tag;
  }
}

TEST_F(AttributeTableTest, EveryAttributeOfEveryTableIsReadAndWrittenBack) {
  const std::string layer = "<LAYER id='0' type='featureclass'><DATASET name='roads' workspace='w'/></LAYER>";
  struct Case {
    const char* tag;
    Reader read;
    std::string children;  // what the element needs besides its attributes to be read at all
  };
  const Case cases[] = {
      {"SIMPLEMARKERSYMBOL", symbols(), ""},
      {"TRUETYPEMARKERSYMBOL", symbols(), ""},
      {"RASTERMARKERSYMBOL", symbols(), ""},
      {"CALLOUTMARKERSYMBOL", symbols(), ""},
      {"TEXTMARKERSYMBOL", made<CKxlTextMarkerSymbol>(), ""},
      {"SIMPLELINESYMBOL", symbols(), ""},
      {"HASHLINESYMBOL", symbols(), ""},
      {"SIMPLEFILLSYMBOL", symbols(), ""},
      {"GRADIENTFILLSYMBOL", symbols(), ""},
      {"RASTERFILLSYMBOL", symbols(), ""},
      {"SIMPLEPOLYGONSYMBOL", symbols(), ""},
      {"TEXTSYMBOL", symbols(), ""},
      {"SHIELDSYMBOL", symbols(), ""},
      {"RASTERSHIELDSYMBOL", symbols(), ""},
      {"CHARTVALUE", chartValues(), ""},
      {"CHARTSYMBOL", symbols(), "<CHARTVALUE value='1'/>"},
      {"EXACT", valueClass<CKxlExactElement>(), "<SIMPLEFILLSYMBOL/>"},
      {"RANGE", valueClass<CKxlRangeElement>(), "<SIMPLEFILLSYMBOL/>"},
      {"OTHER", valueClass<CKxlOtherElement>(), "<SIMPLEFILLSYMBOL/>"},
      {"RASTER_EXACT", made<CKxlRasterExactElement>(), ""},
      {"RASTER_RANGE", made<CKxlRasterRangeElement>(), ""},
      {"RASTER_OTHER", made<CKxlRasterOtherElement>(), ""},
      {"VALUEMAPRENDERER", renderers(), "<OTHER><SIMPLEFILLSYMBOL/></OTHER>"},
      {"SIMPLELABELRENDERER", renderers(), "<TEXTSYMBOL/>"},
      {"VALUEMAPLABELRENDERER", renderers(), "<OTHER><TEXTSYMBOL/></OTHER>"},
      {"GET_FEATURES", requests(), layer + "<QUERY where='a=1'/>"},
      {"GET_GEOCODE", requests(), layer + "<ADDRESS><GCTAG id='a' value='b'/></ADDRESS>"},
      {"GET_EXTRACT", requests(), ""},
      {"GET_PROJECT", requests(), "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/>"},
      {"GET_SERVICE_INFO", requests(), ""},
      {"GET_IMAGE", requests(),
       "<PROPERTIES><ENVELOPE minx='0' miny='0' maxx='10' maxy='10'/><IMAGESIZE width='400' height='300'/>"
       "</PROPERTIES>"},
      {"GET_LAYOUT", requests(), ""},
      {"GET_RASTER_INFO", requests(), ""},
  };
  const std::vector<kxl::ElementAttributes> tables = kxl::attributeTables();
  // Every case is an element with a table, so that no row here outlives its table.
  for (const Case& c : cases) {
    bool found = false;
    for (const kxl::ElementAttributes& table : tables) found = found || table.tag == std::string(c.tag);
    EXPECT_TRUE(found) << c.tag;
  }
  for (const kxl::ElementAttributes& table : tables) {
    SCOPED_TRACE(table.tag);
    const Case* c = nullptr;
    for (const Case& candidate : cases)
      if (table.tag == std::string(candidate.tag)) c = &candidate;
    ASSERT_NE(c, nullptr) << "a table without a case here: " << table.tag;
    EXPECT_FALSE(table.attributes.empty());

    std::string xml = std::string("<") + table.tag;
    for (const kxl::AttributeInfo& attribute : table.attributes) {
      ASSERT_EQ(kSampleOfType.count(attribute.type), 1u) << utf8Name(attribute.name) << " has no sample";
      xml += " " + utf8Name(attribute.name) + "='" + kSampleOfType.at(attribute.type) + "'";
    }
    xml += ">" + c->children + "</" + table.tag + ">";

    ParsedXml parsed(xml);
    ASSERT_NE(parsed.root(), nullptr) << xml;
    ReadElement read = c->read(parsed.root());
    ASSERT_EQ(read.result, KXL_SUCCESS) << xml;
    const std::string written = writtenKxl(read.element.get());
    expectEveryAttributeWritten(startTag(written), table.attributes, std::string(kPrefix) + ".");
    EXPECT_TRUE(xmllintAccepts(written)) << written;

    ParsedXml again(written);
    ReadElement second = c->read(again.root());
    ASSERT_EQ(second.result, KXL_SUCCESS) << written;
    EXPECT_EQ(writtenKxl(second.element.get()), written);

    if (read.unqualify) {
      read.unqualify();
      expectEveryAttributeWritten(startTag(writtenKxl(read.element.get())), table.attributes, "");
    }
  }
}

}  // namespace
