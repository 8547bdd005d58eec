// Reading and writing the IMAGEPROPERTIES element.
#include "requestparser/CKxlImagePropertiesElement.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

// 135 has no message key of its own: the message of an unknown code is given for it.
constexpr int kImagePropertiesMissing = 135;

int CKxlImagePropertiesElement::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"transcolor", m_transColor, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  return m_transColor.isValid() || m_transparency.isValid() ? KXL_SUCCESS : kImagePropertiesMissing;
}

void CKxlImagePropertiesElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<IMAGEPROPERTIES");
  if (m_transColor.isValid()) appendKxlAttribute(out, u"transcolor", m_transColor.getString());
  if (m_transparency.isValid()) appendKxlAttribute(out, u"transparency", m_transparency.getText(formatter));
  out.append(u" />\r\n");
}
