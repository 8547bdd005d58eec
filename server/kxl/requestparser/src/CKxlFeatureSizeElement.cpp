// Reading and writing the FEATURESIZE element.
#include "requestparser/CKxlFeatureSizeElement.h"

#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

namespace {

// The DOM gives an empty text for an absent attribute, so empty counts as absent.
bool hasText(const kxl::Node* element, const XMLCh* name) {
  const XMLCh* text = element->getAttribute(name);
  return text && *text;
}

}  // namespace

int CKxlFeatureSizeElement::read(const kxl::Node* element) {
  if (!hasText(element, u"height")) return KXL_FEATURESIZE_HEIGHTNOTFOUND;
  readAttribute(element, u"height", m_height, KXL_TYPE_INT);
  storeTagName(element);
  if (!kxl::sizeAllowed(m_height, kxl::kImageSideRange)) return KXL_FEATURESIZE_HEIGHTNOTFOUND;
  if (!hasText(element, u"width")) return KXL_FEATURESIZE_WIDTHNOTFOUND;
  readAttribute(element, u"width", m_width, KXL_TYPE_INT);
  if (!kxl::sizeAllowed(m_width, kxl::kImageSideRange)) return KXL_FEATURESIZE_WIDTHNOTFOUND;
  readAttribute(element, u"dpi", m_dpi, KXL_TYPE_INT);
  // The feature images of a response are drawn at this size and resolution.
  if (!kxl::sizeAllowed(m_dpi, kxl::kDpiRange) || !kxl::imageAreaAllowed(m_width, m_height)) return KXL_FAILURE;
  return KXL_SUCCESS;
}

void CKxlFeatureSizeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<FEATURESIZE");
  appendKxlAttribute(out, u"width", m_width.getString());
  appendKxlAttribute(out, u"height", m_height.getString());
  if (m_dpi.isValid()) appendKxlAttribute(out, u"dpi", m_dpi.getText(formatter));
  out.append(u" />\r\n");
}
