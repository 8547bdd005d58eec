// CKxlProperties: reading the map properties and writing them for the service information.
#include "requestobjects/CKxlProperties.h"

#include "KxlReport.h"
#include "corekit/VemUnits.h"
#include "requestparser/CKxlPropertiesElement.h"

namespace {

// The KXML text of a child element into `out`, when there is one.
void keepText(IKxlObject* child, CVemUString& out) {
  if (child) child->appendKxl(out, nullptr);
}

VemRef<CKxlEnvelope> readEnvelope(IKxlEnvelope* element) {
  if (!element) return VemRef<CKxlEnvelope>();
  VemRef<CKxlEnvelope> envelope(new CKxlEnvelope);
  if (envelope) envelope->read(element);
  return envelope;
}

}  // namespace

CKxlProperties::~CKxlProperties() = default;

bool CKxlProperties::read(IKxlObject* element) {
  VemRef<IKxlProperties> properties = VemRef<IKxlProperties>::query(element, IID_IKxlProperties);
  if (!properties) return false;
  properties->appendKxl(m_keptText, nullptr);

  VemRef<IKxlMapUnits> mapUnits(properties->getMapUnits());
  if (mapUnits) {
    mapUnits->appendKxl(m_mapUnitsText, nullptr);
    m_mapUnits = vemora_getUnitFromName(mapUnits->getUnits()->getString());
  }
  VemRef<IKxlObject> featureCoordSys(properties->getFeatureCoordSys());
  if (featureCoordSys) {
    m_featureCoordSys.reset(new CKxlCoordSys);
    if (m_featureCoordSys && m_featureCoordSys->read(featureCoordSys.get())) {
      VemRef<IVemCoordSys> system(m_featureCoordSys->getVemCoordSys());
      if (system) {
        m_mapUnits = system->getClosestKnownUnits();
        CVemUString unitName;
        vemora_getNameFromUnit(m_mapUnits, unitName);
        m_mapUnitsText = CVemUString("<MAPUNITS units=\"");
        kxlobjects::appendEscaped(m_mapUnitsText, unitName);
        m_mapUnitsText.append(u"\" />\r\n", -1);
      }
    } else {
      m_featureCoordSys.reset();
    }
  }
  VemRef<IKxlObject> filterCoordSys(properties->getFilterCoordSys());
  if (filterCoordSys) {
    m_filterCoordSys.reset(new CKxlCoordSys);
    if (m_filterCoordSys && !m_filterCoordSys->read(filterCoordSys.get())) m_filterCoordSys.reset();
  }
  m_initialExtent = readEnvelope(VemRef<IKxlEnvelope>(properties->getInitialExtent()).get());
  m_extentLimit = readEnvelope(VemRef<IKxlEnvelope>(properties->getExtentLimit()).get());
  VemRef<IKxlDensify> densify(properties->getFilterDensify());
  if (densify) m_filterDensifyTolerance = densify->getTolerance()->getDouble();

  keepText(VemRef<IKxlObject>(properties->getLegend()).get(), m_legendText);
  keepText(VemRef<IKxlObject>(properties->getBackground()).get(), m_backgroundText);
  keepText(VemRef<IKxlObject>(properties->getImageSize()).get(), m_imageSizeText);
  keepText(VemRef<IKxlObject>(properties->getOutput()).get(), m_outputText);
  keepText(VemRef<IKxlObject>(properties->getLayerList()).get(), m_layerListText);
  keepText(VemRef<IKxlObject>(properties->getDraw()).get(), m_drawText);
  keepText(VemRef<IKxlObject>(properties->getImageGeneralization()).get(), m_imageGeneralizationText);
  return true;
}

void CKxlProperties::toString(CVemUString& out) { out.append(m_keptText); }

void CKxlProperties::getInfo(CVemUString& out, icu::NumberFormat* format) {
  if (!format) {
    toString(out);
    return;
  }
  out.append(u"<PROPERTIES>\r\n", -1);
  if (m_featureCoordSys) m_featureCoordSys->toString(out);
  if (m_filterCoordSys) m_filterCoordSys->toString(out);
  if (m_initialExtent) m_initialExtent->getInfo(out, format);
  if (m_extentLimit) m_extentLimit->getInfo(out, format);
  if (m_filterDensifyTolerance > -1) {
    icu::UnicodeString tolerance;
    format->format(m_filterDensifyTolerance, tolerance);
    out.append(u"<FILTERDENSIFY tolerance=\"", -1).append(tolerance).append(u"\"/>\r\n", -1);
  }
  for (const CVemUString* text : {&m_mapUnitsText, &m_legendText, &m_backgroundText, &m_imageSizeText, &m_outputText,
                                  &m_layerListText, &m_drawText, &m_imageGeneralizationText})
    out.append(*text);
  out.append(u"</PROPERTIES>\r\n", -1);
}
