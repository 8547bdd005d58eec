// The ENVELOPE element's bounds as the service-information texts write them.
#include "EnvelopeText.h"

#include "KxlReport.h"

namespace {

void appendNumber(CVemUString& out, double value, icu::NumberFormat* format) {
  if (format) {
    icu::UnicodeString text;
    format->format(value, text);
    out.append(text);
  } else {
    kxlobjects::appendFormatted(out, "%.25f", value);
  }
}

}  // namespace

void kxlobjects::appendEnvelopeOpening(CVemUString& out, IVemEnvelope& envelope, icu::NumberFormat* format) {
  const double x = envelope.getX(), y = envelope.getY();
  out.append(u"<ENVELOPE minx=\"", -1);
  appendNumber(out, x, format);
  out.append(u"\" miny=\"", -1);
  appendNumber(out, y, format);
  out.append(u"\" maxx=\"", -1);
  appendNumber(out, x + envelope.getWidth(), format);
  out.append(u"\" maxy=\"", -1);
  appendNumber(out, y + envelope.getHeight(), format);
  out.append(u"\" ", -1);
}
