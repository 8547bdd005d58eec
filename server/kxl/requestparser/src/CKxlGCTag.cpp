// CKxlGCTag: reading and writing GCTAG, and the factory ADDRESS creates it through.
#include "requestparser/CKxlGCTag.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

int CKxlGCTag::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  if (!m_id.isValid()) return KXL_GCTAG_IDNOTFOUND;
  readAttribute(element, u"value", m_value, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlGCTag::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<GCTAG");
  appendKxlAttribute(out, u"id", m_id.getString());
  appendKxlAttribute(out, u"value", m_value.getString());
  out.append(u"/>\r\n");
}

int createGcTagElement(const kxl::Node* element, const CKxlParseContext* context, IKxlObject*& out) {
  auto* tag = new CKxlGCTag(context);
  out = tag;
  return tag ? tag->read(element) : KXL_FAILURE;  // null: out of memory
}
