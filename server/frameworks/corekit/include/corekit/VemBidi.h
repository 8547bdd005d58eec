// Right-to-left text reordering: turns a label or legend text from logical into visual
// order before the strictly left-to-right drawing code lays it out, when the right-to-left
// switch (vemora_isRightToLeft) is on.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// 0 switches right-to-left handling off; non-zero switches it on when ICU's default locale
// is exactly "he_IL" or "he" and leaves it as it was in any other locale.
COREKIT_EXPORT void initBidiSupport(int on);

// With the switch on, reorders `text` in place for a paragraph whose base direction is right
// to left: right-to-left letters are reversed, left-to-right words and numbers keep their
// reading order, brackets inside right-to-left text are mirrored. The work is done in the
// single-byte Hebrew code page cp1255; a text holding characters that code page cannot
// represent is left unchanged rather than losing them.
COREKIT_EXPORT void correctBidiString(CVemUString& text);
