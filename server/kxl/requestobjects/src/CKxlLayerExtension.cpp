// CKxlLayerExtension and CKxlLayerExtensionGC: reading a layer's extensions and writing them.
#include "requestobjects/CKxlLayerExtension.h"

#include "KxlReport.h"
#include "requestparser/CKxlGeocodeExtension.h"
#include "requestparser/IKxlExtension.h"

CKxlLayerExtension::~CKxlLayerExtension() = default;

bool CKxlLayerExtension::read(IKxlObject* element) {
  VemRef<IKxlExtension> extension = VemRef<IKxlExtension>::query(element, IID_IKxlExtension);
  if (!extension) return false;
  m_type = extension->getType()->getString();
  extension->appendKxl(m_keptText, nullptr);
  return true;
}

CKxlLayerExtensionGC::~CKxlLayerExtensionGC() = default;

bool CKxlLayerExtensionGC::read(IKxlObject* element) {
  VemRef<IKxlGeocodeExtension> extension = VemRef<IKxlGeocodeExtension>::query(element, IID_IKxlGeocodeExtension);
  if (!extension) return false;
  m_type = extension->getType()->getString();
  m_style.reset(new CKxlGeoStyle);
  return m_style && m_style->read(extension.get());
}

void CKxlLayerExtensionGC::toString(CVemUString& out) {
  out.append(u"<EXTENSION type=\"", -1);
  kxlobjects::appendEscaped(out, m_type);
  out.append(u"\" >\r\n", -1);
  if (m_style) m_style->toString(out);
  out.append(u"\r\n</EXTENSION>", -1);
}
