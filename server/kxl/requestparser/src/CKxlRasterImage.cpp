// Reading and writing the attributes shared by the raster-drawn symbols.
#include "requestparser/CKxlRasterImage.h"

#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlDomUtils.h"

void CKxlRasterImage::read(const xercesc::DOMElement* element) {
  readAttribute(element, u"url", url, KXL_TYPE_STRING);
  readAttribute(element, u"image", image, KXL_TYPE_STRING);
  readAttribute(element, u"transparency", transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", antialiasing, KXL_TYPE_BOOL);
}

void CKxlRasterImage::appendUrl(CVemUString& out, CFormatter* formatter) {
  appendValueAlways(out, u"url", url, formatter);
}

void CKxlRasterImage::appendImage(CVemUString& out, int includeImage, CFormatter* formatter) {
  if (includeImage) appendSetValue(out, u"image", image, formatter);
}

void CKxlRasterImage::appendBlending(CVemUString& out, CFormatter* formatter) {
  appendSetValue(out, u"transparency", transparency, formatter);
  appendSetValue(out, u"antialiasing", antialiasing, formatter);
}
