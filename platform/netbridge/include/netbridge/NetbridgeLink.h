// The transport link the container reaches the monitor, the application server and its
// clients through, and the factory the container looks up by name once the transport
// library is loaded.
#pragma once
#include "netbridge/netbridge_export.h"

// One connection to a peer. Over it the container registers (sendAndReceive) and then
// answers the requests the peer sends: the service name is read first, the other texts of
// the request next and the request text last; the reply is written and ended.
//
// Texts the link returns are NUL-terminated (UTF-8 for client texts) and belong to the link
// until handed back through freeBuffer. One thread uses a link, except interrupt, which
// another thread may call at any time.
//
// The operations are exactly these, in this order; the link is freed with release.
class NetbridgeLink {
 public:
  virtual void release() = 0;
  // True: the texts the link delivers are UTF-8.
  virtual bool getMode() = 0;
  // Connects to the host and port the link was made for; true when connected.
  virtual bool connect() = 0;
  // Ends the reply in progress (the peer learns the request was interrupted) or a wait for
  // the next request; with neither in progress it does nothing.
  virtual void interrupt() = 0;
  virtual bool isConnected() = 0;
  // Sends a registration and waits for the peer's answer: the answer text, or null when the
  // link broke, the peer answered nothing or did not answer within the read timeout.
  virtual char* sendAndReceive(const char* text) = 0;
  // Ends the reply to the current request; false when no reply is in progress.
  virtual bool endReply() = 0;
  virtual bool writeReply(const char* text) = 0;
  virtual bool writeBytes(const void* data, int length) = 0;
  virtual bool sendMessage(const char* text) = 0;
  virtual bool sendWarning(const char* text) = 0;
  // The current request's text when its service name was read, else waits for the next
  // request; null when the link broke or the wait was interrupted.
  virtual char* readRequest() = 0;
  // Waits for the next request and answers its service name; null when the link broke, the
  // wait was interrupted or the request named no service.
  virtual char* readServiceName() = 0;
  // The current request's locale: "unknown" when the request carried none; null before
  // the first request.
  virtual char* getLocale() = 0;
  // Texts of the current request; null when the request carried none.
  virtual char* getClientDetail() = 0;
  virtual char* getRole() = 0;
  virtual char* getUser() = 0;
  virtual char* getPassword() = 0;
  virtual int getPropertyCount() = 0;
  // The pair at `index`; each output is null when absent or when `index` is out of range.
  virtual void getProperty(int index, char** name, char** value) = 0;
  // Hands back a text the link returned; other pointers are left alone.
  virtual void freeBuffer(char* text) = 0;

 protected:
  NetbridgeLink() = default;
  NetbridgeLink(const NetbridgeLink&) = delete;
  NetbridgeLink& operator=(const NetbridgeLink&) = delete;
  // Freed through release only.
  ~NetbridgeLink() = default;
};

// A new, unconnected link to `host` and `port`, or null when either is unusable. The read
// timeout of its frames is the environment variable VEM_NETBRIDGE_READ_TIMEOUT_MS (in
// milliseconds, 1 to 3600000), 30 seconds when unset; another value makes no link.
extern "C" NETBRIDGE_EXPORT NetbridgeLink* CreateNetbridge(const char* host, int port);
using CreateNetbridgeFn = NetbridgeLink* (*)(const char* host, int port);
