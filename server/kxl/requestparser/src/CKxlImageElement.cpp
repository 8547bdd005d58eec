// Reading and writing the IMAGE and ZIP elements, and their factories for the service
// administration commands.
#include "requestparser/CKxlImageElement.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlImageElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"url", m_url, KXL_TYPE_STRING);
  if (!m_url.isValid()) return KXL_IMAGE_URLNOTFOUND;
  readAttribute(element, u"path", m_path, KXL_TYPE_STRING);
  if (!m_path.isValid()) return KXL_IMAGE_PATHNOTFOUND;
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"pixelcount", m_pixelCount, KXL_TYPE_DOUBLE);
  return KXL_SUCCESS;
}

void CKxlImageElement::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<IMAGE");
  if (m_url.isValid()) appendKxlAttribute(out, u"url", m_url.getString());
  if (m_path.isValid()) appendKxlAttribute(out, u"path", m_path.getString());
  if (m_type.isValid()) appendKxlAttribute(out, u"type", m_type.getString());
  if (m_pixelCount.isValid()) appendKxlAttribute(out, u"pixelcount", m_pixelCount.getString());
  out.append(u" />\r\n");
}

int CKxlZipElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"url", m_url, KXL_TYPE_STRING);
  if (!m_url.isValid()) return KXL_ZIP_URLNOTFOUND;
  readAttribute(element, u"path", m_path, KXL_TYPE_STRING);
  if (!m_path.isValid()) return KXL_ZIP_PATHNOTFOUND;
  return KXL_SUCCESS;
}

void CKxlZipElement::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<ZIP");
  if (m_url.isValid()) appendKxlAttribute(out, u"url", m_url.getString());
  if (m_path.isValid()) appendKxlAttribute(out, u"path", m_path.getString());
  out.append(u" />\r\n");
}

int createImageElement(const Node* element, const CKxlParseContext* context, IKxlObject*& out) {
  auto* image = new CKxlImageElement(context);
  out = image;
  if (!image) return KXL_FAILURE;  // out of memory
  return image->read(element);
}

int createZipElement(const Node* element, const CKxlParseContext* context, IKxlObject*& out) {
  auto* zip = new CKxlZipElement(context);
  out = zip;
  if (!zip) return KXL_FAILURE;  // out of memory
  return zip->read(element);
}
