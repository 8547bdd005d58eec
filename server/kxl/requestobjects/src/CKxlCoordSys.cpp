// CKxlCoordSys: reading a coordinate-system element and building its coordinate system.
#include "requestobjects/CKxlCoordSys.h"

#include "KxlReport.h"
#include "coordsys/CVemCoordSys.h"
#include "requestparser/CKxlCoordSysElement.h"

CKxlCoordSys::~CKxlCoordSys() = default;

bool CKxlCoordSys::read(IKxlObject* element) {
  m_keptText.remove();
  VemRef<IKxlCoordSys> coordSys = VemRef<IKxlCoordSys>::query(element, IID_IKxlCoordSys);
  if (!coordSys) {
    kxlobjects::report(kxlobjects::kReportError, "msgBADTAGFRMT", element ? element->getTagName() : CVemUString());
    return false;
  }
  if (coordSys->getString().isValid()) {
    m_coordSysText = CVemString(coordSys->getString().getString());
  } else if (coordSys->getId().isValid()) {
    m_coordSysId = static_cast<int>(coordSys->getId().getLong());
  } else {
    kxlobjects::report(kxlobjects::kReportError, "msgBADTAGFRMT", coordSys->getTagName());
    return false;
  }
  if (coordSys->getDatumTransformId().isValid()) {
    m_datumId = static_cast<int>(coordSys->getDatumTransformId().getLong());
  } else if (coordSys->getDatumTransformString().isValid()) {
    m_datumText = CVemString(coordSys->getDatumTransformString().getString());
  }
  m_tagName = coordSys->getTagName();
  return true;
}

bool CKxlCoordSys::getPrjString(CVemUString& out) const {
  if (m_coordSysText.length() == 0) return false;
  out = CVemUString(static_cast<const char*>(m_coordSysText));
  return true;
}

bool CKxlCoordSys::getPrjID(int& out) const {
  if (m_coordSysId == -1) return false;
  out = m_coordSysId;
  return true;
}

void CKxlCoordSys::setPrjString(const CVemUString& text) {
  m_coordSysText = CVemString(text);
  m_coordSysId = -1;
  m_keptText.remove();
}

void CKxlCoordSys::setPrjID(int id) {
  m_coordSysId = id;
  m_coordSysText = "";
  m_keptText.remove();
}

bool CKxlCoordSys::getDatumString(CVemUString& out) const {
  if (m_datumText.length() == 0) return false;
  out = CVemUString(static_cast<const char*>(m_datumText));
  return true;
}

bool CKxlCoordSys::getDatumID(int& out) const {
  if (m_datumId == -1) return false;
  out = m_datumId;
  return true;
}

void CKxlCoordSys::setDatumString(const CVemUString& text) {
  m_datumText = CVemString(text);
  m_datumId = -1;
  m_keptText.remove();
}

void CKxlCoordSys::setDatumID(int id) {
  m_datumId = id;
  m_datumText = "";
  m_keptText.remove();
}

IVemCoordSys* CKxlCoordSys::getVemCoordSys() {
  if (!m_coordSys) {
    m_coordSys.reset(new CVemCoordSys());
    if (!m_coordSys) return nullptr;
    const bool hasText = m_coordSysText.length() > 0;
    if (hasText || m_coordSysId != -1) {
      if (hasText) {
        m_coordSys->setCartomath_CoordSys(m_coordSysText);
      } else {
        m_coordSys->setCartomath_CoordSys(m_coordSysId);
      }
      if (m_datumText.length() > 0) {
        m_coordSys->setCartomath_DatumTransToWGS84(m_datumText);
      } else if (m_datumId != -1) {
        m_coordSys->setCartomath_DatumTransToWGS84(m_datumId);
      }
    }
  }
  return m_coordSys.shareRef();
}

void CKxlCoordSys::toString(CVemUString& out) {
  if (m_keptText.length() == 0) {
    VemRef<IVemCoordSys> system(getVemCoordSys());
    m_keptText.append(u'<').append(m_tagName);
    if (system) {
      const CVemString& text = system->getCartomath_CoordSysStr();
      if (text.length() > 0)
        kxlobjects::appendAttribute(m_keptText, "string", CVemUString(static_cast<const char*>(text)));
      const int code = system->getCartomath_CoordSysID();
      if (code > 0) {
        m_keptText.append(u" id=\"", -1);
        kxlobjects::appendFormatted(m_keptText, "%d", code);
        m_keptText.append(u'"');
      }
      CVemString datumText;
      system->getCartomath_GeogTranStr(datumText);
      if (datumText.length() > 0)
        kxlobjects::appendAttribute(m_keptText, "datumtransformstring",
                                    CVemUString(static_cast<const char*>(datumText)));
      int datumCode = 0;
      system->getCartomath_GeogTranID(datumCode);
      if (datumCode > 0) {
        m_keptText.append(u" datumtransformid=\"", -1);
        kxlobjects::appendFormatted(m_keptText, "%d", datumCode);
        m_keptText.append(u'"');
      }
    }
    m_keptText.append(u" />\r\n", -1);
  }
  out.append(m_keptText);
}
