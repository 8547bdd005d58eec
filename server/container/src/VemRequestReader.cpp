// The reader of the current request.
#include "requestbroker/VemRequestReader.h"

#include <cstring>

namespace requestbroker {

void VemRequestReader::setText(char* text) {
  m_text = text;
  m_length = text ? std::strlen(text) : 0;
  m_position = 0;
}

int VemRequestReader::getChar(char* out) {
  if (!m_text) return 0;
  *out = m_text[m_position];
  if (m_position == m_length) return 0;
  ++m_position;
  return 1;
}

// The text is changed in place: a parser that reads one byte too many may hand back a
// different one, and what it reads next is what it put back.
void VemRequestReader::ungetChar(int c) {
  if (m_position == 0) return;
  --m_position;
  m_text[m_position] = static_cast<char>(c & 0xff);
}

}  // namespace requestbroker
