// Reading and writing the attributes shared by the raster-drawn symbols.
#include "requestparser/CKxlRasterImage.h"

#include "KxlRasterImageTable.h"

using Table = kxl::RasterImageTable;

void CKxlRasterImage::read(const kxl::Node* element) {
  kxl::readAttributes(element, *this, Table::url);
  kxl::readAttributes(element, *this, Table::image);
  kxl::readAttributes(element, *this, Table::blending);
}

void CKxlRasterImage::appendUrl(CVemUString& out, CFormatter* formatter) {
  kxl::appendAttributes(out, *this, Table::url, formatter);
}

void CKxlRasterImage::appendImage(CVemUString& out, int includeImage, CFormatter* formatter) {
  if (includeImage) kxl::appendAttributes(out, *this, Table::image, formatter);
}

void CKxlRasterImage::appendBlending(CVemUString& out, CFormatter* formatter) {
  kxl::appendAttributes(out, *this, Table::blending, formatter);
}
