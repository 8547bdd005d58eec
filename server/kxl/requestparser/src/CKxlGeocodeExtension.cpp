// CKxlGeocodeExtension and CKxlGCField: reading and writing the geocode EXTENSION.
#include "requestparser/CKxlGeocodeExtension.h"

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlGCField::read(const Node* element) {
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  if (!m_id.isValid()) return KXL_GCFIELD_IDNOTFOUND;
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_GCFIELD_NAMENOTFOUND;
  return KXL_SUCCESS;
}

void CKxlGCField::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<GCFIELD");
  appendKxlAttribute(out, u"id", m_id.getString());
  appendKxlAttribute(out, u"name", m_name.getString());
  out.append(u" />\r\n");
}

void* CKxlGeocodeExtension::queryInterface(long id) {
  if (id == IID_IKxlExtension) {
    addRef();
    return static_cast<IKxlExtension*>(this);
  }
  return answerInterface(id, IID_IKxlGeocodeExtension);
}

int CKxlGeocodeExtension::read(const Node* element) {
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  storeTagName(element);
  const Node* styleNode = nullptr;
  if (!findChildElement(element, "GCSTYLE", styleNode)) return KXL_GCSTYLE_TAGNOTFOUND;
  auto* style = static_cast<const Node*>(styleNode);
  readAttribute(style, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_GCSTYLE_NAMENOTFOUND;
  readAttribute(style, u"spellingsensitivity", m_spellingSensitivity, KXL_TYPE_INT);
  readAttribute(style, u"sideoffset", m_sideOffset, KXL_TYPE_DOUBLE);
  readAttribute(style, u"sideoffsetunits", m_sideOffsetUnits, KXL_TYPE_STRING);
  readAttribute(style, u"endoffset", m_endOffset, KXL_TYPE_DOUBLE);
  if (!m_fields) return KXL_FAILURE;  // out of memory
  for (const Node* node = style->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "GCFIELD")) continue;
    VemRef<CKxlGCField> field(new CKxlGCField(&m_context));
    if (!field) return KXL_FAILURE;  // out of memory
    const int result = field->read(child);
    if (result == KXL_SUCCESS) m_fields->add(field.get());
    if (result != KXL_SUCCESS) return result;
  }
  return m_fields->getCount() == 0 ? KXL_GCSTYLE_GCFIELDNOTFOUND : KXL_SUCCESS;
}

void CKxlGeocodeExtension::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<EXTENSION type=\"geocode\">\r\n<GCSTYLE");
  appendKxlAttribute(out, u"name", m_name.getString());
  // The style's optional attributes have always been written with a blank before the
  // equals sign; readers accept it.
  const struct {
    const UChar* name;
    CKxlValue& value;
  } optional[] = {{u"spellingsensitivity ", m_spellingSensitivity},
                  {u"sideoffset ", m_sideOffset},
                  {u"sideoffsetunits ", m_sideOffsetUnits},
                  {u"endoffset ", m_endOffset}};
  for (const auto& attribute : optional)
    if (attribute.value.isValid()) appendKxlAttribute(out, attribute.name, attribute.value.getText(formatter));
  out.append(u">\r\n");
  appendKxlList(out, m_fields.get(), formatter);
  out.append(u"</GCSTYLE>\r\n</EXTENSION>\r\n");
}
