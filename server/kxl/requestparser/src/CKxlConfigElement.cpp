// Reading and writing the configuration commands CONFIG, ADDSERVICE and CHANGESERVICE.
#include "requestparser/CKxlConfigElement.h"

#include "requestparser/KxlElementFactories.h"

using kxl::Node;

template <class Interface>
int CKxlConfigBase<Interface>::readConfig(const Node* config, bool keepFailedEnvironment, bool takeDpi) {
  readAttribute(config, u"type", m_type, KXL_TYPE_STRING);
  if (m_type.isValid() && m_type.getString().isEqualTo(CVemUString("bin"))) {
    // A binary configuration is handed to the service as its text; nothing else is read.
    if (const Node* first = config->getFirstChild()) {
      if (const XMLCh* value = first->getNodeValue()) m_binContent.setFromText(value, KXL_TYPE_STRING, 0);
    }
    readAttribute(config, u"ext", m_extension, KXL_TYPE_STRING);
    return KXL_SUCCESS;
  }
  int result = this->readEnvironment(config, m_environment);
  if (result != KXL_SUCCESS) {
    if (!keepFailedEnvironment) m_environment.reset();
    return result;
  }
  if (takeDpi && m_environment) {
    VemRef<IKxlScreen> screen(m_environment->getScreen());
    if (screen) this->m_context.setDpi(screen->getDpi()->getDouble());
  }
  const Node* mapNode = nullptr;
  if (!findChildElement(config, "MAP", mapNode)) return KXL_MAP_TAGNOTFOUND;
  IKxlMap* map = nullptr;
  result = createMapElement(static_cast<const Node*>(mapNode), &this->m_context, map);
  m_map.reset(map);
  return result;
}

template <class Interface>
void CKxlConfigBase<Interface>::appendConfig(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CONFIG");
  if (m_type.isValid()) appendKxlAttribute(out, u"type", m_type.getString());
  if (m_extension.isValid()) appendKxlAttribute(out, u"ext", m_extension.getString());
  out.append(u">\r\n");
  if (m_environment) m_environment->appendKxl(out, formatter);
  if (m_map) m_map->appendKxl(out, formatter);
  out.append(u"</CONFIG>\r\n");
}

int CKxlConfigElement::read(const Node* element) {
  storeTagName(element);
  return readConfig(element, false, false);
}

template <class Interface>
int CKxlServiceConfigElement<Interface>::read(const Node* element) {
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return m_nameMissing;
  this->storeTagName(element);
  const Node* child = nullptr;
  if (findChildElement(element, "IMAGE", child)) {
    IKxlObject* image = nullptr;
    const int result = createImageElement(static_cast<const Node*>(child), &this->m_context, image);
    m_image.reset(image);
    if (result != KXL_SUCCESS) return result;
  }
  if (findChildElement(element, "ZIP", child)) {
    IKxlObject* zip = nullptr;
    const int result = createZipElement(static_cast<const Node*>(child), &this->m_context, zip);
    m_zip.reset(zip);
    if (result != KXL_SUCCESS) return result;
  }
  const Node* config = nullptr;
  if (!findChildElement(element, "CONFIG", config)) return KXL_FAILURE;
  return this->readConfig(static_cast<const Node*>(config), true, m_takeDpi);
}

template <class Interface>
void CKxlServiceConfigElement<Interface>::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u'<');
  out.append(icu::UnicodeString(m_tag));
  appendKxlAttribute(out, u"name", m_name.getString());
  out.append(u">\r\n");
  if (m_image) m_image->appendKxl(out, formatter);
  if (m_zip) m_zip->appendKxl(out, formatter);
  this->appendConfig(out, formatter);
  out.append(u"</");
  out.append(icu::UnicodeString(m_tag));
  out.append(u">\r\n");
}

template class CKxlConfigBase<IKxlConfig>;
template class CKxlConfigBase<IKxlAddService>;
template class CKxlConfigBase<IKxlChangeService>;
template class CKxlServiceConfigElement<IKxlAddService>;
template class CKxlServiceConfigElement<IKxlChangeService>;
