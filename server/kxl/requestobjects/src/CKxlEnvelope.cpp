// CKxlEnvelope: an ENVELOPE of the map properties and its service-information text.
#include "requestobjects/CKxlEnvelope.h"

#include "EnvelopeText.h"
#include "KxlReport.h"
#include "requestparser/CKxlEnvelopeElement.h"

CKxlEnvelope::~CKxlEnvelope() = default;

bool CKxlEnvelope::read(IKxlObject* element) {
  VemRef<IKxlEnvelope> envelope = VemRef<IKxlEnvelope>::query(element, IID_IKxlEnvelope);
  if (!envelope) return false;
  m_envelope.reset(envelope->getEnvelope());
  envelope->appendKxl(m_keptText, nullptr);
  if (envelope->getName()->isValid()) m_name = envelope->getName()->getString();
  return true;
}

void CKxlEnvelope::toString(CVemUString& out) { out.append(m_keptText); }

void CKxlEnvelope::getInfo(CVemUString& out, icu::NumberFormat* format) {
  if (!format || !m_envelope) {
    toString(out);
    return;
  }
  kxlobjects::appendEnvelopeOpening(out, *m_envelope, format);
  if (m_name.length() > 0) {
    out.append(u"name=\"", -1);
    kxlobjects::appendEscaped(out, m_name);
    out.append(u"\" ", -1);
  }
  out.append(u"/>\r\n", -1);
}

IVemGeometry* CKxlEnvelope::getVemGeometry() { return m_envelope ? m_envelope->toPolygon() : nullptr; }

bool CKxlEnvelope::setVemGeometry(IVemGeometry*) { return false; }
