// A text a netbridge link handed out, held while in scope and then handed back to the link.
#pragma once
#include "netbridge/NetbridgeLink.h"

// The link frees the text through freeBuffer, which leaves a null text alone, so the holder
// takes whatever a read returned, null included. The link must outlive the holder.
class NetbridgeText {
 public:
  NetbridgeText(NetbridgeLink& link, char* text) : m_link(link), m_text(text) {}
  ~NetbridgeText() { m_link.freeBuffer(m_text); }
  NetbridgeText(const NetbridgeText&) = delete;
  NetbridgeText& operator=(const NetbridgeText&) = delete;

  const char* get() const { return m_text; }
  bool isNull() const { return m_text == nullptr; }

 private:
  NetbridgeLink& m_link;
  char* m_text;
};
