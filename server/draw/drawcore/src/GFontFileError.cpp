// GFontFileError: the out-of-line destructor anchors its type information in the library.
#include "drawcore/GFontFileError.h"

GFontFileError::~GFontFileError() = default;
