// The ADDRESS, IMAGE, IMAGEPROPERTIES and ZIP elements: required parts and their codes,
// what each writes, and every element written back and read again to the same text.
#include <functional>

#include "ElementRoundTrip.h"
#include "requestparser/CKxlAddressElement.h"
#include "requestparser/CKxlImageElement.h"
#include "requestparser/CKxlImagePropertiesElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class SmallElementTest : public ElementRoundTripTest {};

TEST_F(SmallElementTest, RequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::function<int(const std::string&)> read;
    const char* xml;
    int result;
  };
  auto address = [this](const std::string& xml) { return readResult<CKxlAddressElement>(xml); };
  auto image = [this](const std::string& xml) { return readResult<CKxlImageElement>(xml); };
  auto zip = [this](const std::string& xml) { return readResult<CKxlZipElement>(xml); };
  auto properties = [this](const std::string& xml) { return readResult<CKxlImagePropertiesElement>(xml); };
  const Case cases[] = {
      {"address of other tags only", address, "<ADDRESS><TAG id='a'/></ADDRESS>", KXL_ADDRESS_GCTAGNOTFOUND},
      {"address whose only tag lacks id", address, "<ADDRESS><GCTAG value='x'/></ADDRESS>", KXL_GCTAG_IDNOTFOUND},
      {"second tag lacks id", address, "<ADDRESS><GCTAG id='a'/><gctag value='x'/></ADDRESS>", KXL_GCTAG_IDNOTFOUND},
      {"address with a tag", address, "<ADDRESS><gctag id='Street' value='Main 1'/></ADDRESS>", KXL_SUCCESS},
      {"image without url", image, "<IMAGE path='/out'/>", KXL_IMAGE_URLNOTFOUND},
      {"image without path", image, "<IMAGE url='http://h/out'/>", KXL_IMAGE_PATHNOTFOUND},
      {"image", image, "<IMAGE url='http://h/out' path='/out'/>", KXL_SUCCESS},
      {"zip without url", zip, "<ZIP path='/zip'/>", KXL_ZIP_URLNOTFOUND},
      {"zip without path", zip, "<ZIP url='u'/>", KXL_ZIP_PATHNOTFOUND},
      {"zip", zip, "<ZIP url='u' path='/zip'/>", KXL_SUCCESS},
      {"image properties without anything", properties, "<IMAGEPROPERTIES/>", 135},
      {"colour of two numbers only", properties, "<IMAGEPROPERTIES transcolor='1,2'/>", 135},
      {"transparency only", properties, "<IMAGEPROPERTIES transparency='0.5'/>", KXL_SUCCESS},
      {"colour only", properties, "<IMAGEPROPERTIES transcolor='255,255,255'/>", KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml), c.result);
  }
}

TEST_F(SmallElementTest, AddressKeepsItsTagsInDocumentOrder) {
  VemRef<CKxlAddressElement> element;
  ASSERT_EQ(readElement("<ADDRESS><GCTAG id='Street' value='Main 1'/><X/><GCTAG id='Zone' value='12345'/></ADDRESS>",
                        &context, element),
            1);
  VemRef<CVemObjectList> tags(element->getTags());
  ASSERT_EQ(tags->getCount(), 2);
  EXPECT_EQ(roundTrip<CKxlAddressElement>(
                "<ADDRESS><GCTAG id='Street' value='Main &amp; 1'/><GCTAG id='Zone' value='12345'/></ADDRESS>"),
            "<ADDRESS>\r\n<GCTAG id=\"Street\" value=\"Main &amp; 1\"/>\r\n<GCTAG id=\"Zone\" value=\"12345\"/>\r\n"
            "</ADDRESS>\r\n");
}

TEST_F(SmallElementTest, ImagesWriteOnlyWhatIsGiven) {
  EXPECT_EQ(roundTrip<CKxlImageElement>("<IMAGE url='http://h/o' path='/srv/o'/>"),
            "<IMAGE url=\"http://h/o\" path=\"/srv/o\" />\r\n");
  // The pixel count is written as given; the transparency is formatted again.
  EXPECT_EQ(roundTrip<CKxlImageElement>("<IMAGE url='u' path='p' type='png' pixelcount='1.50'/>"),
            "<IMAGE url=\"u\" path=\"p\" type=\"png\" pixelcount=\"1.50\" />\r\n");
  EXPECT_EQ(roundTrip<CKxlImagePropertiesElement>("<IMAGEPROPERTIES transcolor='1,2,3' transparency='0.50'/>"),
            "<IMAGEPROPERTIES transcolor=\"1,2,3\" transparency=\"0.5\" />\r\n");
  EXPECT_EQ(roundTrip<CKxlZipElement>("<ZIP url='u?a=1&amp;b=2' path='/zip'/>"),
            "<ZIP url=\"u?a=1&amp;b=2\" path=\"/zip\" />\r\n");
}

TEST_F(SmallElementTest, TheTransparencyFollowsTheWritersLocale) {
  VemRef<CKxlImagePropertiesElement> element;
  ASSERT_EQ(readElement("<IMAGEPROPERTIES transparency='0.25'/>", &context, element), 1);
  VemRef<CFormatter> german = formatterFor("de", "DE");
  EXPECT_EQ(writtenKxl(element.get(), german.get()), "<IMAGEPROPERTIES transparency=\"0,25\" />\r\n");
}

}  // namespace
