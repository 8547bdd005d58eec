// CKxlGeoStyle: reading and writing the geocoding style of a layer.
#include "requestobjects/CKxlGeoStyle.h"

#include "KxlReport.h"
#include "corekit/VemUnits.h"
#include "requestparser/CKxlGeocodeExtension.h"

CKxlGeoStyle::~CKxlGeoStyle() = default;

bool CKxlGeoStyle::read(IKxlObject* element) {
  VemRef<IKxlGeocodeExtension> extension = VemRef<IKxlGeocodeExtension>::query(element, IID_IKxlGeocodeExtension);
  if (!extension) return false;
  m_name = extension->getName()->getString();
  if (extension->getSpellingSensitivity()->isValid())
    m_spellingSensitivity = static_cast<int>(extension->getSpellingSensitivity()->getLong());
  if (extension->getSideOffset()->isValid()) m_sideOffset = extension->getSideOffset()->getDouble();
  if (extension->getSideOffsetUnits()->isValid())
    m_sideOffsetUnits = vemora_getUnitFromName(extension->getSideOffsetUnits()->getString());
  if (extension->getEndOffset()->isValid()) m_endOffset = extension->getEndOffset()->getDouble();
  VemRef<CVemObjectList> fields(extension->getGCFields());
  const int count = fields ? fields->getCount() : 0;
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> entry(fields->getAt(i));
    VemRef<IKxlGCField> field = VemRef<IKxlGCField>::query(entry.get(), IID_IKxlGCField);
    if (!field) continue;
    m_fieldNames.add(field->getName()->getString());
    m_fieldIds.add(field->getId()->getString());
  }
  return true;
}

bool CKxlGeoStyle::getField(CVemUString& id, CVemUString& name, int index) const {
  if (index < 0 || index >= getFieldCount()) return false;
  id = m_fieldIds.get(index);
  name = m_fieldNames.get(index);
  return true;
}

void CKxlGeoStyle::toString(CVemUString& out) {
  out.append(u"<GCSTYLE name=\"", -1);
  kxlobjects::appendEscaped(out, m_name);
  if (m_spellingSensitivity >= 0) {
    out.append(u"\" spellingsensitivity=\"", -1);
    kxlobjects::appendFormatted(out, "%d", m_spellingSensitivity);
  }
  if (m_sideOffset > 0) {
    out.append(u"\" sideoffset=\"", -1);
    kxlobjects::appendFormatted(out, "%f", m_sideOffset);
    out.append(u"\" sideoffsetunits=\"", -1);
    CVemUString unitName;
    vemora_getNameFromUnit(m_sideOffsetUnits, unitName);
    kxlobjects::appendEscaped(out, unitName);
  }
  if (m_endOffset > 0) {
    out.append(u"\" endoffset=\"", -1);
    kxlobjects::appendFormatted(out, "%f", m_endOffset);
  }
  out.append(u"\" />", -1);
}
