// CKxlOutput: reading OUTPUT with its attribute pairs, and writing it back.
#include "requestparser/CKxlOutput.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

int CKxlOutput::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"method", m_method, KXL_TYPE_STRING);
  if (!m_requestOutputAllowed) return KXL_SUCCESS;
  // Each pair names a file or folder and the URL it is served under: one without the
  // other cannot be used, so a pair given half is refused.
  const struct {
    const UChar* firstName;
    CKxlValue& first;
    const UChar* secondName;
    CKxlValue& second;
    int firstMissing;
    int secondMissing;
  } pairs[] = {
      {u"name", m_name, u"url", m_url, KXL_OUTPUT_ATTR_REQUIRED_NAME, KXL_OUTPUT_ATTR_REQUIRED_URL},
      {u"path", m_path, u"baseurl", m_baseUrl, KXL_OUTPUT_ATTR_REQUIRED_PATH, KXL_OUTPUT_ATTR_REQUIRED_BASEURL},
      {u"legendname", m_legendName, u"legendurl", m_legendUrl, KXL_OUTPUT_ATTR_REQUIRED_LEGENDNAME,
       KXL_OUTPUT_ATTR_REQUIRED_LEGENDURL},
      {u"legendpath", m_legendPath, u"legendbaseurl", m_legendBaseUrl, KXL_OUTPUT_ATTR_REQUIRED_LEGENDPATH,
       KXL_OUTPUT_ATTR_REQUIRED_LEGENDBASEURL},
  };
  for (const auto& pair : pairs) {
    readAttribute(element, pair.firstName, pair.first, KXL_TYPE_STRING);
    readAttribute(element, pair.secondName, pair.second, KXL_TYPE_STRING);
    if (pair.first.isValid() && !pair.second.isValid()) return pair.secondMissing;
    if (!pair.first.isValid() && pair.second.isValid()) return pair.firstMissing;
  }
  return KXL_SUCCESS;
}

// Method is written after baseurl although it is read second.
void CKxlOutput::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<OUTPUT");
  const struct {
    const UChar* name;
    CKxlValue& value;
  } attributes[] = {{u"type", m_type},
                    {u"name", m_name},
                    {u"url", m_url},
                    {u"path", m_path},
                    {u"baseurl", m_baseUrl},
                    {u"method", m_method},
                    {u"legendpath", m_legendPath},
                    {u"legendname", m_legendName},
                    {u"legendurl", m_legendUrl},
                    {u"legendbaseurl", m_legendBaseUrl}};
  for (const auto& attribute : attributes)
    if (attribute.value.isValid()) appendKxlAttribute(out, attribute.name, attribute.value.getText(formatter));
  out.append(u"/>\r\n");
}
