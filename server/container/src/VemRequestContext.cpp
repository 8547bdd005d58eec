// The request context: reading a request's texts from the link and answering them.
#include "requestbroker/VemRequestContext.h"

#include <unicode/locid.h>

#include <cstring>

#include "netbridge/NetbridgeLink.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {
namespace {

// Takes a text the link returned into `out` (UTF-8) and hands it back; an absent text
// leaves `out` empty. False when the text was absent.
bool takeText(NetbridgeLink& link, char* text, CVemUString& out) {
  out.remove();
  if (!text) return false;
  out.setUTF8String(text);
  link.freeBuffer(text);
  return true;
}

}  // namespace

VemRequestContext::VemRequestContext() : m_reader(new VemRequestReader()), m_writer(new VemResponseWriter()) {}

// A text still held belongs to its link, which frees what it handed out when it is
// released: the context may outlive the link and must not call it.
VemRequestContext::~VemRequestContext() = default;

bool VemRequestContext::takeFields(NetbridgeLink& link) {
  // An unfinished request of this link is handed back; one of an earlier link is that
  // link's to free.
  if (m_link == &link) finishRequest();
  m_reader->setText(nullptr);
  m_link = nullptr;
  m_requestText = nullptr;
  if (!takeText(link, link.readServiceName(), m_serviceName)) return false;
  char* locale = link.getLocale();
  if (!locale) return false;
  m_locale = std::strcmp(locale, "unknown") == 0 ? "" : locale;
  link.freeBuffer(locale);
  takeText(link, link.getClientDetail(), m_clientDetail);
  takeText(link, link.getUser(), m_user);
  takeText(link, link.getPassword(), m_password);
  takeText(link, link.getRole(), m_role);

  m_properties.clear();
  const int count = link.getPropertyCount();
  for (int i = 0; i < count; ++i) {
    char* name = nullptr;
    char* value = nullptr;
    link.getProperty(i, &name, &value);
    // A pair missing either text is not a property.
    if (name && value) m_properties.add(unicodeText(name), unicodeText(value));
    link.freeBuffer(name);
    link.freeBuffer(value);
  }
  return true;
}

bool VemRequestContext::takeRequestText(NetbridgeLink& link) {
  char* text = link.readRequest();
  if (!text) return false;
  m_link = &link;
  m_requestText = text;
  m_reader->setText(text);
  m_writer->setLink(&link);
  return true;
}

void VemRequestContext::finishRequest() {
  m_reader->setText(nullptr);
  if (m_link && m_requestText) m_link->freeBuffer(m_requestText);
  m_requestText = nullptr;
}

int VemRequestContext::getServiceName(CVemUString& out) {
  out = m_serviceName;
  return 1;
}

int VemRequestContext::getClientDetail(CVemUString& out) {
  out = m_clientDetail;
  return 1;
}

int VemRequestContext::getUser(CVemUString& out) {
  out = m_user;
  return 1;
}

int VemRequestContext::getPassword(CVemUString& out) {
  out = m_password;
  return 1;
}

int VemRequestContext::getRole(CVemUString& out) {
  out = m_role;
  return 1;
}

// "a_b_c_d_e": language a, country b, variant c_d_e; missing parts are empty.
int VemRequestContext::getLocale(CVemUString& language, CVemUString& country, CVemUString& variant) {
  if (m_locale.empty()) {
    const icu::Locale& standard = icu::Locale::getDefault();
    language = CVemUString(standard.getLanguage());
    country = CVemUString(standard.getCountry());
    variant = CVemUString(standard.getVariant());
    return 1;
  }
  const size_t first = m_locale.find('_');
  const size_t second = first == std::string::npos ? std::string::npos : m_locale.find('_', first + 1);
  language = unicodeText(m_locale.substr(0, first));
  country = first == std::string::npos ? CVemUString() : unicodeText(m_locale.substr(first + 1, second - first - 1));
  variant = second == std::string::npos ? CVemUString() : unicodeText(m_locale.substr(second + 1));
  return 1;
}

int VemRequestContext::getProperty(int index, CVemUString& name, CVemUString& value) {
  return m_properties.at(index, name, value) ? 1 : 0;
}

// Exact comparison: a name that differs only in letter case is another property.
int VemRequestContext::getPropertyValue(const CVemUString& name, CVemUString& value) {
  return m_properties.find(name, value) ? 1 : 0;
}

}  // namespace requestbroker
