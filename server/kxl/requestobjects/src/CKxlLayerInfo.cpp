// CKxlLayer::getLayerInfo: the LAYERINFO element of the service information.
#include "KxlReport.h"
#include "corekit/CFormatter.h"
#include "requestobjects/CKxlLayer.h"
#include "requestparser/CKxlRendererElements.h"

namespace {

void appendScale(CVemUString& out, const char* name, double value, bool relative, icu::NumberFormat* format) {
  out.append(u' ').append(CVemUString(name)).append(u"=\"", -1);
  if (relative) out.append(u"1:", -1);
  if (format) {
    icu::UnicodeString text;
    format->format(value, text);
    out.append(text);
  } else {
    kxlobjects::appendFormatted(out, "%.17g", value);
  }
  out.append(u'"');
}

}  // namespace

bool CKxlLayer::getLayerInfo(CVemUString& out, icu::NumberFormat* format, double resolution, bool withRenderer,
                             bool withExtensions, bool withEnvelope, bool withFields, bool rendererFlag,
                             bool relativeScales) {
  if (!m_dataset) return false;
  VemRef<CKxlCoordSys> featureCoordSys(m_properties ? m_properties->getFeatureCoordSys() : nullptr);
  VemRef<IVemCoordSys> coordSys(featureCoordSys ? featureCoordSys->getVemCoordSys() : nullptr);
  CVemUString subfields;
  const bool selects = withFields && m_query;
  if (selects) subfields = m_query->getSubFields();
  CVemUString classText;
  if (!m_dataset->getInfo(classText, coordSys.get(), m_joinFields.get(), format, withEnvelope, withFields,
                          selects ? &subfields : nullptr))
    return false;

  out.append(u"<LAYERINFO", -1);
  kxlobjects::appendAttribute(out, "type", m_type);
  kxlobjects::appendAttribute(out, "visible", m_visible);
  // Name and id are kept escaped, as the parser stores them.
  out.append(u" name=\"", -1).append(m_name).append(u'"');
  if (m_id.length() > 0) out.append(u" id=\"", -1).append(m_id).append(u'"');
  double minimum = 0, maximum = 0;
  if (m_scaleHandler) {
    if (relativeScales) {
      m_scaleHandler->getAsRelative(minimum, maximum, resolution);
    } else {
      m_scaleHandler->getAsEPP(minimum, maximum, resolution);
    }
  }
  if (m_minScale.length() > 0) appendScale(out, "minscale", minimum, relativeScales, format);
  if (m_maxScale.length() > 0) appendScale(out, "maxscale", maximum, relativeScales, format);
  out.append(u">\r\n", -1);
  out.append(classText);

  if (withRenderer && m_renderer) {
    VemRef<IKxlRenderer> root(m_renderer->getRendererNode());
    CKxlRenderer::switchScaleMode(root.get(), relativeScales);
    VemRef<CFormatter> formatter(format ? new CFormatter(format) : nullptr);
    m_renderer->toString2(out, resolution, rendererFlag, formatter.get());
  }
  if (withExtensions) {
    for (const VemRef<CKxlLayerExtension>& extension : m_extensions) {
      extension->toString(out);
      out.append(u"\r\n", -1);
    }
  }
  out.append(u"</LAYERINFO>\r\n", -1);
  return true;
}
