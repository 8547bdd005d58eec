// The parser's refusals of hostile documents: the request size limit, the names limits,
// NUL bytes and encodings that hide markup; and the documents they must still let through.
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlLegend.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlAttributeCatalog.h"
#include "requestparser/KxlDocumentLimits.h"
#include "requestparser/KxlResultCodes.h"
#include "vemtest/TempDir.h"

namespace {

const std::string kRequest = "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>";

// A request that parses, made `size` bytes long by padding its REMOVESERVICE element.
std::string requestOfSize(size_t size) {
  const std::string head = "<KXML><ADMIN><REMOVESERVICE name=\"a\"";
  const std::string tail = "/></ADMIN></KXML>";
  return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

// A request whose ADMIN holds `extra` more elements after its command; `element(i)` writes each.
template <class Element>
std::string requestWith(size_t extra, Element element) {
  std::string text = "<KXML><ADMIN><REMOVESERVICE name=\"a\"/>";
  for (size_t i = 0; i < extra; ++i) text += element(i);
  return text + "</ADMIN></KXML>";
}

// The reader of the first `count` bytes of a request text, in a buffer of exactly that size
// with no NUL after them: reading one byte further is an overflow the sanitizer build reports.
class UnterminatedReader : public IVemRequestReader {
  VEM_REFCOUNT_IMPL
 public:
  UnterminatedReader(const std::string& text, size_t count) : m_bytes(new char[count]), m_count(count) {
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), m_bytes.get());
  }
  void* queryInterface(long id) override {
    if (id != IID_IVemObject) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  // Byte reads stop at the end of the buffer; the parser reads the whole text instead.
  int getChar(char* out) override {
    if (m_position == m_count) return 0;
    *out = m_bytes[m_position++];
    return 1;
  }
  void ungetChar(int c) override {
    if (m_position > 0) m_bytes[--m_position] = static_cast<char>(c);
  }
  int isWideText() override { return 0; }
  int isWholeText() override { return 1; }
  const char* getRequestText() override { return m_bytes.get(); }

 private:
  ~UnterminatedReader() override = default;
  std::unique_ptr<char[]> m_bytes;
  size_t m_count;
  size_t m_position = 0;
};

class ParserLimitsTest : public ::testing::Test {
 protected:
  int parse(const std::string& text) {
    return parser->parse(CVemString::fromBytes(text.data(), static_cast<int>(text.size())));
  }
  std::string errorText() { return utf8(parser->getErrorText()); }
  std::string errorKey() { return static_cast<const char*>(parser->getErrorKey()); }
  bool hasCommand() { return VemRef<IKxlObject>(parser->getCommand()).get() != nullptr; }

  WithRecordingSink messages{icu::Locale("en", "US")};
  VemRef<IKxlParser> parser{createKxlParser()};
};

TEST_F(ParserLimitsTest, RequestSizeLimitCountsTheBytesOfEachKindOfText) {
  EXPECT_EQ(parser->getMaxRequestSize(), kxl::kDefaultMaxRequestSize);
  EXPECT_EQ(kxl::kDefaultMaxRequestSize, 16u * 1024 * 1024);
  const size_t limit = 200;
  parser->setMaxRequestSize(limit);
  EXPECT_EQ(parser->getMaxRequestSize(), limit);
  struct Case {
    const char* name;
    size_t size;
    int result;
  };
  const Case cases[] = {
      {"at the limit", limit, KXL_SUCCESS},
      {"one byte over", limit + 1, KXL_PARSER_REQUESTTOOLARGE},
      {"far over", 4 * limit, KXL_PARSER_REQUESTTOOLARGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = requestOfSize(c.size);
    ASSERT_EQ(text.size(), c.size);
    // A successful parse before each one shows a refusal also drops the previous command.
    ASSERT_EQ(parse(kRequest), KXL_SUCCESS);
    EXPECT_EQ(parse(text), c.result) << "8-bit";
    VemRef<FakeRequestReader> reader(new FakeRequestReader(text.c_str()));
    EXPECT_EQ(parser->parse(reader.get()), c.result) << "reader";
    // UTF-16 is measured in code units: the same characters give the same count.
    EXPECT_EQ(parser->parse(CVemUString(text.c_str())), c.result) << "UTF-16";
    EXPECT_EQ(hasCommand(), c.result == KXL_SUCCESS);
    if (c.result != KXL_SUCCESS) {
      EXPECT_EQ(errorKey(), "KXL_PARSER_REQUESTTOOLARGE");
      EXPECT_EQ(errorText(), "The request is larger than the 200 bytes the parser accepts.");
    }
  }
  // A reader's text is looked at up to one byte past the limit and no further.
  VemRef<UnterminatedReader> unterminated(new UnterminatedReader(requestOfSize(4 * limit), limit + 1));
  EXPECT_EQ(parser->parse(unterminated.get()), KXL_PARSER_REQUESTTOOLARGE);
}

TEST_F(ParserLimitsTest, DefaultLimitRefusesOneByteMoreThanSixteenMegabytes) {
  const std::string text = requestOfSize(kxl::kDefaultMaxRequestSize + 1);
  EXPECT_EQ(parse(text), KXL_PARSER_REQUESTTOOLARGE);
  EXPECT_EQ(errorText(), "The request is larger than the 16,777,216 bytes the parser accepts.");
  VemRef<UnterminatedReader> reader(new UnterminatedReader(text, text.size()));
  EXPECT_EQ(parser->parse(reader.get()), KXL_PARSER_REQUESTTOOLARGE);
}

// Configuration files are the administrator's: the request limit does not reach them.
TEST_F(ParserLimitsTest, FilesAreNotHeldToTheRequestSizeLimit) {
  vemtest::TempDir dir;
  const std::string path = dir / "parser_limits_config.kxml";
  std::ofstream(path) << requestOfSize(500);
  parser->setMaxRequestSize(100);
  EXPECT_EQ(parser->parseFile(path.c_str()), KXL_SUCCESS);
}

TEST_F(ParserLimitsTest, NulBytesWithinTheTextAreRefusedWhereverTheyAre) {
  struct Case {
    const char* name;
    std::string text;
    int offset;
  };
  const Case cases[] = {
      {"first byte", std::string(1, '\0') + kRequest, 0},
      {"inside an attribute value",
       "<KXML><ADMIN><REMOVESERVICE name=\"a" + std::string(1, '\0') + "b\"/></ADMIN></KXML>", 35},
      {"after the document, so that cutting there would parse", kRequest + std::string(1, '\0') + "<junk", 53},
      {"last byte", kRequest + std::string(1, '\0'), 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(parse(kRequest), KXL_SUCCESS);
    EXPECT_EQ(parse(c.text), KXL_PARSER_NULCHARACTER);
    EXPECT_EQ(errorKey(), "KXL_PARSER_NULCHARACTER");
    EXPECT_EQ(errorText(), "The request contains a NUL character at byte " + std::to_string(c.offset) + ".");
    EXPECT_FALSE(hasCommand());
  }
}

// UTF-7 writes '<' as "+ADw-": a document in it passes any filter that looks for markup in
// the bytes, and the XML reader would decode the markup back.
TEST_F(ParserLimitsTest, DocumentsDeclaringUtf7InAnySpellingAreRefused) {
  struct Case {
    const char* spelling;
    const char* canonical;
  };
  const Case cases[] = {
      {"UTF-7", "UTF-7"},
      {"utf-7", "UTF-7"},
      {"utf7", "UTF-7"},
      {"UTF_7", "UTF-7"},
      {"u.t.f.7", "UTF-7"},
      {"unicode-1-1-utf-7", "UTF-7"},
      {"unicode-2-0-utf-7", "UTF-7"},
      {"windows-65000", "UTF-7"},
      {"IMAP-mailbox-name", "IMAP-mailbox-name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spelling);
    for (const char* quote : {"\"", "'"}) {
      const std::string text = std::string("<?xml version=\"1.0\" encoding=") + quote + c.spelling + quote +
                               "?>+ADw-KXML+AD4-+ADw-ADMIN+AD4-+ADw-REMOVESERVICE name=+ACI-a+ACI-/+AD4-"
                               "+ADw-/ADMIN+AD4-+ADw-/KXML+AD4-";
      ASSERT_EQ(parse(kRequest), KXL_SUCCESS);
      EXPECT_EQ(parse(text), KXL_PARSER_ENCODINGREFUSED);
      EXPECT_EQ(errorKey(), "KXL_PARSER_ENCODINGREFUSED");
      EXPECT_EQ(errorText(), std::string("The request declares the encoding ") + c.canonical +
                                 ", which can hide markup characters and is refused.");
      EXPECT_FALSE(hasCommand());
    }
  }
  // A name the XML reader finds no converter for is its own failure, not a refusal.
  for (const char* unknown : {"csUnicode11UTF7", "x-UTF-7"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(parse(std::string("<?xml version=\"1.0\" encoding=\"") + unknown + "\"?>" + kRequest), KXL_FAILURE);
    EXPECT_EQ(errorKey(), "XML_FATALERROR");
  }
}

// A UTF-16 string is read as UTF-16 whatever its declaration says, so its declaration
// cannot make the reader decode UTF-7.
TEST_F(ParserLimitsTest, Utf16TextDeclaringUtf7IsReadAsUtf16) {
  EXPECT_EQ(parser->parse(CVemUString(("<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + kRequest).c_str())), KXL_SUCCESS);
}

TEST_F(ParserLimitsTest, DocumentsInCommonEncodingsStillParse) {
  const std::string latin1Name = "caf\xe9";
  struct Case {
    const char* name;
    std::string text;
    std::string written;  // the command written back
  };
  const std::string written = "<REMOVESERVICE name=\"a\" />\r\n";
  const Case cases[] = {
      {"no declaration", kRequest, written},
      {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kRequest, written},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kRequest, written},
      {"UTF-8 characters", "<KXML><ADMIN><REMOVESERVICE name=\"caf\xC3\xA9\"/></ADMIN></KXML>",
       "<REMOVESERVICE name=\"caf\xC3\xA9\" />\r\n"},
      {"ISO-8859-1 declared",
       "<?xml version='1.0' encoding='ISO-8859-1'?><KXML><ADMIN><REMOVESERVICE name=\"" + latin1Name +
           "\"/></ADMIN></KXML>",
       "<REMOVESERVICE name=\"caf\xC3\xA9\" />\r\n"},
      {"US-ASCII declared", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + kRequest, written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(parse(c.text), KXL_SUCCESS) << errorText();
    EXPECT_EQ(writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()), c.written);
  }
}

// UTF-16 bytes hold NULs, so they come as a UTF-16 string or as a file, never as 8-bit text.
TEST_F(ParserLimitsTest, Utf16DocumentsParseAsStringsAndAsFiles) {
  const std::u16string characters =
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><KXML><ADMIN>"
      u"<REMOVESERVICE name=\"\u00e9t\u00e9\"/></ADMIN></KXML>";
  ASSERT_EQ(parser->parse(CVemUString(characters.c_str())), KXL_SUCCESS);
  vemtest::TempDir dir;
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian file" : "little-endian file");
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : characters) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    const std::string path = dir / "parser_limits_utf16.kxml";
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(parser->parseFile(path.c_str()), KXL_SUCCESS) << errorText();
    EXPECT_EQ(writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()),
              "<REMOVESERVICE name=\"\xC3\xA9t\xC3\xA9\" />\r\n");
  }
}

TEST_F(ParserLimitsTest, NamesLimitsHoldOneUnderAndRefuseOneOver) {
  // KXML, ADMIN and REMOVESERVICE are three element names, "name" one attribute name.
  auto elements = [](size_t names) {
    return requestWith(names - 3, [](size_t i) { return "<E" + std::to_string(i) + "/>"; });
  };
  auto attributeNames = [](size_t names) {
    return requestWith(names - 1, [](size_t i) { return "<E a" + std::to_string(i) + "=\"\"/>"; });
  };
  auto attributesOnOne = [](size_t count) {
    return requestWith(1, [count](size_t) {
      std::string element = "<E";
      for (size_t i = 0; i < count; ++i) element += " a" + std::to_string(i) + "=\"\"";
      return element + "/>";
    });
  };
  struct Case {
    const char* name;
    std::string text;
    int result;
    const char* message;  // the error text of a refusal
  };
  const Case cases[] = {
      {"element names at the limit", elements(kxl::kMaxElementNames), KXL_SUCCESS, ""},
      {"one element name over", elements(kxl::kMaxElementNames + 1), KXL_PARSER_TOOMANYNAMES,
       "The request has more than 512 distinct element names."},
      {"attribute names at the limit", attributeNames(kxl::kMaxAttributeNames), KXL_SUCCESS, ""},
      {"one attribute name over", attributeNames(kxl::kMaxAttributeNames + 1), KXL_PARSER_TOOMANYNAMES,
       "The request has more than 1,024 distinct attribute names."},
      {"attributes on one element at the limit", attributesOnOne(kxl::kMaxAttributesPerElement), KXL_SUCCESS, ""},
      {"one attribute over on one element", attributesOnOne(kxl::kMaxAttributesPerElement + 1), KXL_PARSER_TOOMANYNAMES,
       "An element of the request has more than 100 attributes."},
      {"one name used many times counts once", requestWith(20000, [](size_t) { return "<E a=\"\" b=\"\"/>"; }),
       KXL_SUCCESS, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(parse(kRequest), KXL_SUCCESS);
    EXPECT_EQ(parse(c.text), c.result) << errorText();
    EXPECT_EQ(hasCommand(), c.result == KXL_SUCCESS);
    if (c.result != KXL_SUCCESS) {
      EXPECT_EQ(errorKey(), "KXL_PARSER_TOOMANYNAMES");
      EXPECT_EQ(errorText(), c.message);
    }
  }
}

// The count stops the reader at the element that passes the limit: what follows it, here
// text that is not even well formed, is never read.
TEST_F(ParserLimitsTest, NamesLimitStopsTheReaderAtTheElementThatPassesIt) {
  std::string text = "<KXML><ADMIN>";
  for (size_t i = 0; i <= kxl::kMaxElementNames; ++i) text += "<E" + std::to_string(i) + "/>";
  EXPECT_EQ(parse(text + "<broken"), KXL_PARSER_TOOMANYNAMES);
  // The names of one document do not count against the next.
  const std::string full =
      requestWith(kxl::kMaxElementNames - 3, [](size_t i) { return "<F" + std::to_string(i) + "/>"; });
  EXPECT_EQ(parse(full), KXL_SUCCESS);
  EXPECT_EQ(parse(full), KXL_SUCCESS);
}

// The limits must leave room over the attributes the readers know, or a new element with many
// attributes would be refused in a valid request.
TEST_F(ParserLimitsTest, LimitsLeaveRoomOverTheAttributesTheReadersKnow) {
  std::set<std::u16string> names;
  size_t mostOnOneElement = CKxlLegend::kAttributeCount;
  for (const kxl::ElementAttributes& table : kxl::attributeTables()) {
    mostOnOneElement = std::max(mostOnOneElement, table.attributes.size());
    for (const kxl::AttributeInfo& attribute : table.attributes) names.insert(attribute.name);
  }
  EXPECT_GE(kxl::kMaxAttributesPerElement, 4 * mostOnOneElement);
  EXPECT_GE(kxl::kMaxAttributeNames, 4 * names.size());
}

}  // namespace
