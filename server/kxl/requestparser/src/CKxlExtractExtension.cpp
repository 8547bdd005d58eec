// CKxlExtractExtension, CKxlOutputFile and CKxlOutputField: reading and writing the
// extract EXTENSION of a layer.
#include "requestparser/CKxlExtractExtension.h"

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlOutputField::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"alias", m_alias, KXL_TYPE_STRING);
  if (!m_alias.isValid()) return KXL_OUTPUTFIELD_ALIASNOTFOUND;
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_OUTPUTFIELD_NAMENOTFOUND;
  if (!m_fieldQualifier.isEmpty()) m_name.qualifyNames(m_fieldQualifier);
  return KXL_SUCCESS;
}

void CKxlOutputField::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<OUTPUTFIELD");
  appendKxlAttribute(out, u"name", m_name.getString());
  appendKxlAttribute(out, u"alias", m_alias.getString());
  out.append(u"/>\r\n");
}

int CKxlOutputFile::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"file", m_file, KXL_TYPE_STRING);
  if (!m_fields) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "OUTPUTFIELD")) continue;
    VemRef<CKxlOutputField> field(new CKxlOutputField(&m_context, m_fieldQualifier));
    if (!field) return KXL_FAILURE;  // out of memory
    const int result = field->read(child);
    if (result == KXL_SUCCESS) m_fields->add(field.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlOutputFile::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<OUTPUTFILE");
  if (m_file.isValid()) appendKxlAttribute(out, u"file", m_file.getString());
  out.append(u">\r\n");
  appendKxlList(out, m_fields.get(), formatter);
  out.append(u"</OUTPUTFILE>\r\n");
}

void* CKxlExtractExtension::queryInterface(long id) {
  if (id == IID_IKxlExtension) {
    addRef();
    return static_cast<IKxlExtension*>(this);
  }
  return answerInterface(id, IID_IKxlExtractExtension);
}

int CKxlExtractExtension::read(const Node* element) {
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  storeTagName(element);
  const Node* params = nullptr;
  if (!findChildElement(element, "EXTRACTPARAMS", params)) return KXL_EXTRACTPARAMS_TAGNOTFOUND;
  auto* paramsElement = static_cast<const Node*>(params);
  readAttribute(paramsElement, u"clip", m_clip, KXL_TYPE_BOOL);
  readAttribute(paramsElement, u"codepage", m_codePage, KXL_TYPE_STRING);
  const Node* file = nullptr;
  if (!findChildElement(params, "OUTPUTFILE", file)) return KXL_SUCCESS;
  m_outputFile.reset(new CKxlOutputFile(&m_context, m_fieldQualifier));
  if (!m_outputFile) return KXL_FAILURE;  // out of memory
  return m_outputFile->read(static_cast<const Node*>(file));
}

void CKxlExtractExtension::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<EXTENSION type=\"extract\">\r\n<EXTRACTPARAMS");
  if (m_clip.isValid()) appendKxlAttribute(out, u"clip", m_clip.getString());
  if (m_codePage.isValid()) appendKxlAttribute(out, u"codepage", m_codePage.getString());
  out.append(u">\r\n");
  if (m_outputFile) m_outputFile->appendKxl(out, formatter);
  out.append(u"</EXTRACTPARAMS>\r\n</EXTENSION>\r\n");
}
