// Reading and writing the renderer elements, and createRendererElement, which picks the
// renderer class by tag.
#include "requestparser/CKxlRendererElements.h"

#include <unicode/fmtable.h>

#include <utility>

#include "KxlHeldOut.h"
#include "KxlNestingGuard.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// The pixels across which a scale given as a map extent ("*N") is spread.
constexpr int kScaleExtentPixels = 400;

// Group and scale-dependent renderers hold renderers, of their own kind too; reading
// them too deeply nested fails.
template <class T>
int makeRenderer(T* renderer, const DOMElement* element, IKxlRenderer*& out) {
  VemRef<T> held(renderer);
  const KxlNestingGuard<IKxlRenderer> nesting;
  int result = held && !nesting.tooDeep() ? held->read(element) : KXL_FAILURE;
  if (result != KXL_SUCCESS) {
    out = nullptr;
    return result;
  }
  out = held.detach();
  return KXL_SUCCESS;
}

const DOMElement* firstChildElement(const DOMElement* element) {
  DOMNode* child = nullptr;
  return findFirstChildElement(element, child) ? static_cast<const DOMElement*>(child) : nullptr;
}

template <class Visit>
void forEachChildElement(const DOMElement* element, Visit visit) {
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling())
    if (node->getNodeType() == DOMNode::ELEMENT_NODE)
      if (!visit(static_cast<const DOMElement*>(node))) return;
}

template <class T, class Visit>
void forEachInList(CVemObjectList* list, Visit visit) {
  for (CVemPosition* pos = list ? list->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(list->getNext(pos));
    visit(static_cast<T*>(object.get()));
  }
}

// Reads `child` as a new T made from `args`, and adds it to `list` when the read succeeds.
template <class T, class... Args>
int readIntoList(const DOMElement* child, CVemObjectList* list, Args... args) {
  VemRef<T> element(new T(args...));
  const int result = element->read(child);
  if (result == KXL_SUCCESS) list->add(element.get());
  return result;
}

// Reads `child` as a new T made from `args` into `held` when the read succeeds.
template <class T, class... Args>
int readInto(const DOMElement* child, VemRef<T>& held, Args... args) {
  VemRef<T> element(new T(args...));
  const int result = element->read(child);
  if (result == KXL_SUCCESS) held = std::move(element);
  return result;
}

// Reads a field-name attribute and qualifies it with a non-empty prefix.
void readFieldName(const DOMElement* element, const XMLCh* name, CKxlValue& value, const CVemUString& prefix) {
  readAttribute(element, name, value, KXL_TYPE_STRING);
  if (value.isValid() && !prefix.isEmpty()) value.qualifyNames(prefix);
}

}  // namespace

int createRendererElement(const DOMElement* element, IKxlRenderer*& out, const CVemUString& fieldPrefix,
                          const CKxlParseContext* context) {
  if (tagIs(element, "SIMPLERENDERER"))
    return makeRenderer(new CKxlSimpleRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "GROUPRENDERER"))
    return makeRenderer(new CKxlGroupRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "SCALEDEPENDENTRENDERER"))
    return makeRenderer(new CKxlScaleDependentRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "VALUEMAPRENDERER"))
    return makeRenderer(new CKxlValueMapRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "SIMPLELABELRENDERER"))
    return makeRenderer(new CKxlSimpleLabelRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "VALUEMAPLABELRENDERER"))
    return makeRenderer(new CKxlValueMapLabelRendererElement(fieldPrefix, context), element, out);
  if (tagIs(element, "RASTER_RENDERER")) return makeRenderer(new CKxlRasterRendererElement(context), element, out);
  const icu::Formattable tag(element ? icu::UnicodeString(element->getTagName()) : icu::UnicodeString());
  printMsg(2, "requestparser", "KXL_RENDERER_UNKNOWN", &tag);
  return KXL_RENDERER_UNKNOWN;
}

int createRendererElement(const DOMElement* element, IKxlObject*& out, const CVemUString& fieldQualifier,
                          const CKxlParseContext* context) {
  IKxlRenderer* renderer = nullptr;
  int result = createRendererElement(element, renderer, fieldQualifier, context);
  if (result != KXL_RENDERER_UNKNOWN) out = renderer;
  return result;
}

// ---- value-map classes and label settings ----

int CKxlValueMapClasses::read(const DOMElement* element, const CVemUString& fieldPrefix,
                              const CKxlParseContext* context) {
  if (!m_exacts || !m_ranges) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const DOMElement* child) {
    if (tagIs(child, "EXACT"))
      result = readIntoList<CKxlExactElement>(child, m_exacts.get(), fieldPrefix, context);
    else if (tagIs(child, "RANGE"))
      result = readIntoList<CKxlRangeElement>(child, m_ranges.get(), fieldPrefix, context);
    else if (tagIs(child, "OTHER") && !m_other)
      result = readInto(child, m_other, fieldPrefix, context);
    return result == KXL_SUCCESS;
  });
  return result;
}

void CKxlValueMapClasses::append(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  forEachInList<CKxlExactElement>(m_exacts.get(), [&](CKxlExactElement* exact) {
    exact->appendKxlWithFlag(out, symbolFlag, formatter);
  });
  forEachInList<CKxlRangeElement>(m_ranges.get(), [&](CKxlRangeElement* range) {
    range->appendKxlWithFlag(out, symbolFlag, formatter);
  });
  if (m_other) m_other->appendKxlWithFlag(out, symbolFlag, formatter);
}

void CKxlValueMapClasses::stripFieldPrefix() {
  forEachInList<CKxlExactElement>(m_exacts.get(), [](CKxlExactElement* exact) { exact->stripFieldPrefix(); });
  forEachInList<CKxlRangeElement>(m_ranges.get(), [](CKxlRangeElement* range) { range->stripFieldPrefix(); });
  if (m_other) m_other->stripFieldPrefix();
}

CKxlLabelSettings::CKxlLabelSettings(CFormatter* formatter)
    : featureWeight(formatter),
      labelWeight(formatter),
      labelBufferRatio(formatter),
      labelPriorities(formatter),
      rotationalAngles(formatter),
      howManyLabels(formatter),
      lineLabelPosition(formatter) {}

void CKxlLabelSettings::read(const DOMElement* element) {
  readAttribute(element, u"featureweight", featureWeight, KXL_TYPE_STRING);
  readAttribute(element, u"labelweight", labelWeight, KXL_TYPE_STRING);
  readAttribute(element, u"labelbufferratio", labelBufferRatio, KXL_TYPE_DOUBLE);
  readAttribute(element, u"labelpriorities", labelPriorities, KXL_TYPE_STRING);
  readAttribute(element, u"rotationalangles", rotationalAngles, KXL_TYPE_STRING);
  readAttribute(element, u"howmanylabels", howManyLabels, KXL_TYPE_STRING);
  readAttribute(element, u"linelabelposition", lineLabelPosition, KXL_TYPE_STRING);
}

void CKxlLabelSettings::append(CVemUString& out, CFormatter* formatter) {
  appendSetValue(out, u"featureweight", featureWeight, formatter);
  appendSetValue(out, u"labelweight", labelWeight, formatter);
  appendSetValue(out, u"labelbufferratio", labelBufferRatio, formatter);
  appendSetValue(out, u"labelpriorities", labelPriorities, formatter);
  appendSetValue(out, u"rotationalangles", rotationalAngles, formatter);
  appendSetValue(out, u"howmanylabels", howManyLabels, formatter);
  appendSetValue(out, u"linelabelposition", lineLabelPosition, formatter);
}

// ---- SIMPLERENDERER ----

int CKxlSimpleRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  const DOMElement* child = firstChildElement(element);
  if (!child) return KXL_SIMPLERENDERER_SYMBOLNOTFOUND;
  return createSymbolElement(child, heldOut(m_symbol), m_fieldPrefix, &m_context);
}

void CKxlSimpleRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                       CFormatter* formatter) {
  out.append(u"<SIMPLERENDERER>\r\n");
  if (m_symbol) m_symbol->toString2(out, symbolFlag, formatter);
  out.append(u"</SIMPLERENDERER>\r\n");
}

void CKxlSimpleRendererElement::stripFieldPrefix() {
  if (m_symbol) m_symbol->unqualifyFieldNames();
}

// ---- GROUPRENDERER ----

int CKxlGroupRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  if (!m_renderers) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const DOMElement* child) {
    VemRef<IKxlRenderer> renderer;
    result = createRendererElement(child, heldOut(renderer), m_fieldPrefix, &m_context);
    if (result == KXL_RENDERER_UNKNOWN) {
      result = KXL_SUCCESS;
      return true;
    }
    if (result != KXL_SUCCESS) return false;
    m_renderers->add(renderer.get());
    return true;
  });
  if (result != KXL_SUCCESS) return result;
  return m_renderers->isEmpty() ? KXL_GROUPRENDERER_RENDERERNOTFOUND : KXL_SUCCESS;
}

void CKxlGroupRendererElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GROUPRENDERER>\r\n");
  forEachInList<IKxlRenderer>(m_renderers.get(), [&](IKxlRenderer* renderer) { renderer->appendKxl(out, formatter); });
  out.append(u"</GROUPRENDERER>\r\n");
}

void CKxlGroupRendererElement::appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag,
                                                      CFormatter* formatter) {
  out.append(u"<GROUPRENDERER>\r\n");
  forEachInList<IKxlRenderer>(m_renderers.get(), [&](IKxlRenderer* renderer) {
    renderer->appendKxlForResolution(out, resolution, symbolFlag, formatter);
  });
  out.append(u"</GROUPRENDERER>\r\n");
}

void CKxlGroupRendererElement::stripFieldPrefix() {
  forEachInList<IKxlRenderer>(m_renderers.get(), [](IKxlRenderer* renderer) { renderer->stripFieldPrefix(); });
}

// ---- SCALEDEPENDENTRENDERER ----

int CKxlScaleDependentRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"lower", m_lowerText, KXL_TYPE_STRING);
  readAttribute(element, u"upper", m_upperText, KXL_TYPE_STRING);
  const int mapUnits = m_context.getMapUnits() ? m_context.getMapUnits()->getMapUnits() : 0;
  m_scales.setScales(m_lowerText.isValid() ? m_lowerText.getString() : CVemUString(),
                     m_upperText.isValid() ? m_upperText.getString() : CVemUString(), kScaleExtentPixels, mapUnits,
                     m_context.getDpi());
  double lower = 0, upper = 0;
  m_scales.getAsEPP(lower, upper);
  if (m_lowerText.isValid()) m_lower.setDouble(lower);
  if (m_upperText.isValid()) m_upper.setDouble(upper);
  const DOMElement* child = firstChildElement(element);
  if (!child) return KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND;
  int result = createRendererElement(child, heldOut(m_renderer), m_fieldPrefix, &m_context);
  return result == KXL_RENDERER_UNKNOWN ? KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND : result;
}

void CKxlScaleDependentRendererElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SCALEDEPENDENTRENDERER");
  appendSetValue(out, u"lower", m_lower, formatter);
  appendSetValue(out, u"upper", m_upper, formatter);
  out.append(u">\r\n");
  if (m_renderer) m_renderer->appendKxl(out, formatter);
  out.append(u"</SCALEDEPENDENTRENDERER>\r\n");
}

void CKxlScaleDependentRendererElement::appendLimit(CVemUString& out, const UChar* name, double limit,
                                                    CFormatter* formatter) {
  CKxlValue number(m_context.borrowFormatter());
  number.setDouble(limit);
  CVemUString text(m_relative ? CVemUString("1:") : CVemUString());
  text.append(number.getText(formatter));
  appendKxlAttribute(out, name, text);
}

void CKxlScaleDependentRendererElement::appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag,
                                                               CFormatter* formatter) {
  // A resolution of 0 (no screen known) means the resolution the range was read at.
  const double dpi = resolution > 0 ? resolution : m_context.getDpi();
  double lower = 0, upper = 0;
  if (m_relative)
    m_scales.getAsRelative(lower, upper, dpi);
  else
    m_scales.getAsEPP(lower, upper, dpi);
  out.append(u"<SCALEDEPENDENTRENDERER");
  if (m_lower.isValid()) appendLimit(out, u"lower", lower, formatter);
  if (m_upper.isValid()) appendLimit(out, u"upper", upper, formatter);
  out.append(u">\r\n");
  if (m_renderer) m_renderer->appendKxlForResolution(out, resolution, symbolFlag, formatter);
  out.append(u"</SCALEDEPENDENTRENDERER>\r\n");
}

void CKxlScaleDependentRendererElement::stripFieldPrefix() {
  if (m_renderer) m_renderer->stripFieldPrefix();
}

// ---- VALUEMAPRENDERER ----

int CKxlValueMapRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  readFieldName(element, u"lookupfield", m_lookupField, m_fieldPrefix);
  if (!m_lookupField.isValid()) return KXL_VALUEMAPRENDERER_LOOKUPFIELDNOTFOUND;
  return m_classes.read(element, m_fieldPrefix, &m_context);
}

void CKxlValueMapRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                         CFormatter* formatter) {
  out.append(u"<VALUEMAPRENDERER");
  appendSetValue(out, u"lookupfield", m_lookupField, formatter);
  out.append(u">\r\n");
  m_classes.append(out, symbolFlag, formatter);
  out.append(u"</VALUEMAPRENDERER>\r\n");
}

void CKxlValueMapRendererElement::stripFieldPrefix() {
  m_lookupField.stripQualifier();
  m_classes.stripFieldPrefix();
}

// ---- SIMPLELABELRENDERER ----

int CKxlSimpleLabelRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  readFieldName(element, u"field", m_field, m_fieldPrefix);
  if (!m_field.isValid()) return KXL_SIMPLELABELRENDERER_FIELDNOTFOUND;
  m_labels.read(element);
  const DOMElement* child = firstChildElement(element);
  if (!child) return KXL_SIMPLELABELRENDERER_SYMBOLNOTFOUND;
  return createSymbolElement(child, heldOut(m_symbol), m_fieldPrefix, &m_context);
}

void CKxlSimpleLabelRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                            CFormatter* formatter) {
  out.append(u"<SIMPLELABELRENDERER");
  appendSetValue(out, u"field", m_field, formatter);
  m_labels.append(out, formatter);
  out.append(u">\r\n");
  if (m_symbol) m_symbol->toString2(out, symbolFlag, formatter);
  out.append(u"</SIMPLELABELRENDERER>\r\n");
}

void CKxlSimpleLabelRendererElement::stripFieldPrefix() {
  m_field.stripQualifier();
  if (m_symbol) m_symbol->unqualifyFieldNames();
}

// ---- VALUEMAPLABELRENDERER ----

int CKxlValueMapLabelRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  readFieldName(element, u"lookupfield", m_lookupField, m_fieldPrefix);
  if (!m_lookupField.isValid()) return KXL_VALUEMAPLABELRENDERER_LOOKUPFIELDNOTFOUND;
  readFieldName(element, u"labelfield", m_labelField, m_fieldPrefix);
  if (!m_labelField.isValid()) return KXL_VALUEMAPLABELRENDERER_LABELFIELDNOTFOUND;
  m_labels.read(element);
  return m_classes.read(element, m_fieldPrefix, &m_context);
}

void CKxlValueMapLabelRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                              CFormatter* formatter) {
  out.append(u"<VALUEMAPLABELRENDERER");
  appendSetValue(out, u"lookupfield", m_lookupField, formatter);
  appendSetValue(out, u"labelfield", m_labelField, formatter);
  m_labels.append(out, formatter);
  out.append(u">\r\n");
  m_classes.append(out, symbolFlag, formatter);
  out.append(u"</VALUEMAPLABELRENDERER>\r\n");
}

void CKxlValueMapLabelRendererElement::stripFieldPrefix() {
  m_lookupField.stripQualifier();
  m_labelField.stripQualifier();
  m_classes.stripFieldPrefix();
}

// ---- RASTER_RENDERER ----

int CKxlRasterRendererElement::read(const DOMElement* element) {
  storeTagName(element);
  if (!m_exacts || !m_ranges) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const DOMElement* child) {
    if (tagIs(child, "RASTER_EXACT"))
      result = readIntoList<CKxlRasterExactElement>(child, m_exacts.get(), &m_context);
    else if (tagIs(child, "RASTER_RANGE"))
      result = readIntoList<CKxlRasterRangeElement>(child, m_ranges.get(), &m_context);
    else if (tagIs(child, "RASTER_OTHER") && !m_other)
      result = readInto(child, m_other, &m_context);
    return result == KXL_SUCCESS;
  });
  return result;
}

void CKxlRasterRendererElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_RENDERER>\r\n");
  forEachInList<CKxlRasterExactElement>(m_exacts.get(),
                                        [&](CKxlRasterExactElement* e) { e->appendKxl(out, formatter); });
  forEachInList<CKxlRasterRangeElement>(m_ranges.get(),
                                        [&](CKxlRasterRangeElement* r) { r->appendKxl(out, formatter); });
  if (m_other) m_other->appendKxl(out, formatter);
  out.append(u"</RASTER_RENDERER>\r\n");
}
