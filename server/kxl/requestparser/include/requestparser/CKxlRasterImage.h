// The image source and blending attributes that the raster-drawn symbols
// (RASTERMARKERSYMBOL, RASTERFILLSYMBOL, RASTERSHIELDSYMBOL) read, hold and write alike.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/requestparser_export.h"

struct REQUESTPARSER_EXPORT CKxlRasterImage {
  explicit CKxlRasterImage(CFormatter* formatter)
      : url(formatter), image(formatter), transparency(formatter), antialiasing(formatter) {}
  // Reads the four attributes; none is required.
  void read(const kxl::Node* element);
  // Appends ` url="..."`, empty when unset: the drawing side always looks for it.
  void appendUrl(CVemUString& out, CFormatter* formatter);
  // Appends ` image="..."` when set and `includeImage`; a caller that hands the image on
  // by other means leaves the inline data out.
  void appendImage(CVemUString& out, int includeImage, CFormatter* formatter);
  // Appends ` transparency` and ` antialiasing` when set, in that order.
  void appendBlending(CVemUString& out, CFormatter* formatter);

  CKxlValue url, image, transparency, antialiasing;
};
