// The attribute table of the image source and blending attributes that the raster-drawn
// symbols share (CKxlRasterImage), in three segments that each symbol writes at places
// of its own between its other attributes.
#pragma once
#include "KxlAttributeTable.h"
#include "requestparser/CKxlRasterImage.h"

template <>
struct kxl::AttributeTable<CKxlRasterImage> {
  using E = CKxlRasterImage;
  // The drawing side always looks for the url.
  static constexpr Attribute<E> url[] = {{u"url", &E::url, KXL_TYPE_STRING, kWrittenWhenUnset}};
  // Inline image data, left out by a writer that hands the image on by other means.
  static constexpr Attribute<E> image[] = {{u"image", &E::image, KXL_TYPE_STRING}};
  static constexpr Attribute<E> blending[] = {
      {u"transparency", &E::transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::antialiasing, KXL_TYPE_BOOL},
  };
};

namespace kxl {

using RasterImageTable = AttributeTable<CKxlRasterImage>;

// The raster marker and raster shield symbols write the url and blending of their raster
// image, their own segment `beforeImage`, the image, then their segment `afterImage`.
template <class Symbol>
int readRasterSymbol(const kxl::Node* element, Symbol& symbol, CKxlRasterImage& raster) {
  raster.read(element);
  readAttributes(element, symbol, AttributeTable<Symbol>::beforeImage);
  return readAttributes(element, symbol, AttributeTable<Symbol>::afterImage);
}

// The attributes of a symbol that readRasterSymbol reads; the image only with `includeImage`.
template <class Symbol>
void appendRasterSymbol(CVemUString& out, Symbol& symbol, CKxlRasterImage& raster, int includeImage,
                        CFormatter* formatter) {
  raster.appendUrl(out, formatter);
  raster.appendBlending(out, formatter);
  appendAttributes(out, symbol, AttributeTable<Symbol>::beforeImage, formatter);
  raster.appendImage(out, includeImage, formatter);
  appendAttributes(out, symbol, AttributeTable<Symbol>::afterImage, formatter);
}

template <class Symbol>
ElementAttributes describeRasterSymbol(const char* tag) {
  return describeAttributes(tag, RasterImageTable::url, RasterImageTable::blending, AttributeTable<Symbol>::beforeImage,
                            RasterImageTable::image, AttributeTable<Symbol>::afterImage);
}

}  // namespace kxl
