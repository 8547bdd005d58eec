// The request context of one service thread: created when the thread starts and filled
// anew from the link for every request.
#pragma once
#include <string>

#include "corekit/IVemRequestContext.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "requestbroker/NameValueList.h"
#include "requestbroker/VemRequestReader.h"
#include "requestbroker/VemResponseWriter.h"

class NetbridgeLink;

namespace requestbroker {

class VemRequestContext final : public IVemRequestContext {
  VEM_REFCOUNT_IMPL
 public:
  VemRequestContext();

  // Reads the next request from `link`: its service name (waiting for it), locale, client
  // detail, user, password, role and properties, then its text; points the reader at the
  // text and the writer at the link. False when the service name, the locale or the text
  // cannot be read: the request is dropped.
  bool takeRequest(NetbridgeLink& link) { return takeFields(link) && takeRequestText(link); }
  // The two halves of takeRequest, for a caller that tells apart waiting for the service
  // name and waiting for the request text: the fields up to the properties, then the text.
  bool takeFields(NetbridgeLink& link);
  bool takeRequestText(NetbridgeLink& link);
  // Hands the request text back to its link once the request has been answered; the link
  // must still live.
  void finishRequest();
  // The writer itself, for the service instance that keeps it.
  VemResponseWriter* writer() const { return m_writer.get(); }

  void* queryInterface(long id) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }
  IVemRequestReader* getReader() override { return m_reader.shareRef(); }
  IVemResponseWriter* getWriter() override { return m_writer.shareRef(); }
  int getServiceName(CVemUString& out) override;
  int getClientDetail(CVemUString& out) override;
  int getUser(CVemUString& out) override;
  int getPassword(CVemUString& out) override;
  int getRole(CVemUString& out) override;
  int getLocale(CVemUString& language, CVemUString& country, CVemUString& variant) override;
  int getPropertyCount() override { return m_properties.count(); }
  int getProperty(int index, CVemUString& name, CVemUString& value) override;
  int getPropertyValue(const CVemUString& name, CVemUString& value) override;

 private:
  ~VemRequestContext() override;

  VemRef<VemRequestReader> m_reader;
  VemRef<VemResponseWriter> m_writer;
  NetbridgeLink* m_link = nullptr;
  char* m_requestText = nullptr;

  CVemUString m_serviceName;
  CVemUString m_clientDetail;
  CVemUString m_user;
  CVemUString m_password;
  CVemUString m_role;
  // Empty when the transport gave none or gave "unknown".
  std::string m_locale;
  NameValueList m_properties;
};

}  // namespace requestbroker
