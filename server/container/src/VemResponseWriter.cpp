// The response writer: buffering, flushing and the direct transport operations.
#include "requestbroker/VemResponseWriter.h"

#include <string>

#include "netbridge/NetbridgeLink.h"

namespace requestbroker {

int VemResponseWriter::flush() {
  if (m_buffer.empty()) return 1;
  m_sentAny = m_sentAny || m_link != nullptr;
  const int result = m_link && m_link->writeReply(m_buffer.c_str()) ? 1 : 0;
  m_buffer.clear();
  return result;
}

int VemResponseWriter::write(const char* text) {
  if (text) m_buffer += text;
  return m_buffer.size() <= kBufferLimit ? 1 : flush();
}

int VemResponseWriter::write(const CVemString& text) {
  if (!m_link) return 0;
  return write(static_cast<const char*>(text));
}

// Each direct operation sends the buffered text first; when that fails the link is gone and
// nothing more is handed to it.
int VemResponseWriter::writeBytes(const void* data, int length) {
  if (!flush() || !m_link) return 0;
  m_sentAny = true;
  return m_link->writeBytes(data, length) ? 1 : 0;
}

int VemResponseWriter::sendMessage(const char* text) {
  if (!flush() || !m_link) return 0;
  m_sentAny = true;
  return m_link->sendMessage(text) ? 1 : 0;
}

int VemResponseWriter::sendMessage(const CVemString& text) { return sendMessage(static_cast<const char*>(text)); }

int VemResponseWriter::sendWarning(const char* text) {
  if (!flush() || !m_link) return 0;
  m_sentAny = true;
  return m_link->sendWarning(text) ? 1 : 0;
}

int VemResponseWriter::sendWarning(const CVemString& text) { return sendWarning(static_cast<const char*>(text)); }

// The component ended its response even when the link no longer takes it.
int VemResponseWriter::endResponse() {
  m_ended = true;
  if (!flush() || !m_link) return 0;
  return m_link->endReply() ? 1 : 0;
}

void VemResponseWriter::appendOrThrow(const char* text) {
  if (!m_link || !write(text)) throw VEM_WRITER_LINK_LOST;
}

IVemResponseWriter& VemResponseWriter::operator<<(int value) {
  appendOrThrow(std::to_string(value).c_str());
  return *this;
}

IVemResponseWriter& VemResponseWriter::operator<<(const char* text) {
  appendOrThrow(text);
  return *this;
}

IVemResponseWriter& VemResponseWriter::operator<<(const CVemString& text) {
  appendOrThrow(static_cast<const char*>(text));
  return *this;
}

}  // namespace requestbroker
