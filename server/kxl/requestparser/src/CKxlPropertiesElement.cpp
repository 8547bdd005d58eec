// CKxlPropertiesElement: reading PROPERTIES child by child, choosing the map extent,
// and writing it back.
#include "requestparser/CKxlPropertiesElement.h"

#include <utility>

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// A later child of a kind replaces the one held.
template <class T>
int replaceAndRead(VemRef<T>& slot, T* created, const Node* child) {
  slot.reset(created);
  return slot ? slot->read(child) : KXL_FAILURE;  // null: out of memory
}

int replaceCoordSys(VemRef<IKxlObject>& slot, const Node* child, const CKxlParseContext* context) {
  IKxlObject* coordSys = nullptr;
  const int result = createCoordSysElement(child, context, coordSys);
  slot.reset(coordSys);
  return result;
}

}  // namespace

int CKxlPropertiesElement::readEnvelope(const Node* child) {
  const CVemUString name(child->getAttribute(u"name"));
  if (name.isEqualTo(CVemUString("Initial_Extent"))) {
    m_haveInitialExtent = true;
    return replaceAndRead(m_initialExtent, new CKxlEnvelopeElement(&m_context), child);
  }
  if (name.isEqualTo(CVemUString("Extent_Limit")))
    return replaceAndRead(m_extentLimit, new CKxlEnvelopeElement(&m_context), child);
  // An envelope without one of the two names is the map extent unless one named so came first.
  if (m_haveInitialExtent) return KXL_SUCCESS;
  return replaceAndRead(m_initialExtent, new CKxlEnvelopeElement(&m_context), child);
}

int CKxlPropertiesElement::read(const Node* element) {
  storeTagName(element);
  m_haveInitialExtent = false;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (tagIs(child, "FEATURECOORDSYS"))
      result = replaceCoordSys(m_featureCoordSys, child, &m_context);
    else if (tagIs(child, "FILTERCOORDSYS"))
      result = replaceCoordSys(m_filterCoordSys, child, &m_context);
    else if (tagIs(child, "BACKGROUND"))
      result = replaceAndRead(m_background, new CKxlBackground(&m_context), child);
    else if (tagIs(child, "IMAGESIZE"))
      result = replaceAndRead(m_imageSize, new CKxlImageSize(&m_context), child);
    else if (tagIs(child, "LEGEND"))
      result = replaceAndRead(m_legend, new CKxlLegend(&m_context), child);
    else if (tagIs(child, "OUTPUT"))
      result = replaceAndRead(m_output, new CKxlOutput(&m_context, m_requestOutputAllowed), child);
    else if (tagIs(child, "LAYERLIST"))
      result = replaceAndRead(m_layerList, new CKxlLayerList(&m_context), child);
    else if (tagIs(child, "DRAW"))
      result = replaceAndRead(m_draw, new CKxlDraw(&m_context), child);
    else if (tagIs(child, "IMAGEGENERALIZATION"))
      result = replaceAndRead(m_imageGeneralization, new CKxlImageGeneralization(&m_context), child);
    else if (tagIs(child, "MAPUNITS") && !m_forRequest)
      result = replaceAndRead(m_mapUnits, new CKxlMapUnits(&m_context), child);
    else if (tagIs(child, "ENVELOPE"))
      result = readEnvelope(child);
    if (result != KXL_SUCCESS) return result;
  }
  if (m_forRequest) return KXL_SUCCESS;
  // A configuration that names only the extent limit draws that extent first.
  if (!m_haveInitialExtent && m_extentLimit) m_initialExtent = std::move(m_extentLimit);
  return m_initialExtent ? KXL_SUCCESS : KXL_PROPERITES_ENVELOPENOTFOUND;
}

void CKxlPropertiesElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<PROPERTIES>\r\n");
  IKxlObject* const children[] = {m_initialExtent.get(),  m_extentLimit.get(), m_featureCoordSys.get(),
                                  m_filterCoordSys.get(), m_background.get(),  m_imageSize.get(),
                                  m_mapUnits.get(),       m_legend.get(),      m_output.get(),
                                  m_layerList.get(),      m_draw.get(),        m_imageGeneralization.get()};
  for (IKxlObject* child : children)
    if (child) child->appendKxl(out, formatter);
  out.append(u"</PROPERTIES>\r\n");
}
