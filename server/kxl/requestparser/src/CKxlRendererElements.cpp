// Reading and writing the renderer elements, and createRendererElement, which picks the
// renderer class by tag.
#include "requestparser/CKxlRendererElements.h"

#include <unicode/fmtable.h>

#include <utility>

#include "KxlAttributeTable.h"
#include "KxlHeldOut.h"
#include "KxlNestingGuard.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// The pixels across which a scale given as a map extent ("*N") is spread.
constexpr int kScaleExtentPixels = 400;

// Group and scale-dependent renderers hold renderers, of their own kind too; reading
// them too deeply nested fails.
template <class T>
int makeRenderer(T* renderer, const Node* element, IKxlRenderer*& out) {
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

const Node* firstChildElement(const Node* element) {
  const Node* child = nullptr;
  return findFirstChildElement(element, child) ? static_cast<const Node*>(child) : nullptr;
}

template <class Visit>
void forEachChildElement(const Node* element, Visit visit) {
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling())
    if (node->getNodeType() == Node::ELEMENT_NODE)
      if (!visit(static_cast<const Node*>(node))) return;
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
int readIntoList(const Node* child, CVemObjectList* list, Args... args) {
  VemRef<T> element(new T(args...));
  const int result = element->read(child);
  if (result == KXL_SUCCESS) list->add(element.get());
  return result;
}

// Reads `child` as a new T made from `args` into `held` when the read succeeds.
template <class T, class... Args>
int readInto(const Node* child, VemRef<T>& held, Args... args) {
  VemRef<T> element(new T(args...));
  const int result = element->read(child);
  if (result == KXL_SUCCESS) held = std::move(element);
  return result;
}

}  // namespace

template <>
struct kxl::AttributeTable<CKxlLabelSettings> {
  using E = CKxlLabelSettings;
  static constexpr Attribute<E> all[] = {
      {u"featureweight", &E::featureWeight, KXL_TYPE_STRING},
      {u"labelweight", &E::labelWeight, KXL_TYPE_STRING},
      {u"labelbufferratio", &E::labelBufferRatio, KXL_TYPE_DOUBLE},
      {u"labelpriorities", &E::labelPriorities, KXL_TYPE_STRING},
      {u"rotationalangles", &E::rotationalAngles, KXL_TYPE_STRING},
      {u"howmanylabels", &E::howManyLabels, KXL_TYPE_STRING},
      {u"linelabelposition", &E::lineLabelPosition, KXL_TYPE_STRING},
  };
};
using LabelSettingsTable = kxl::AttributeTable<CKxlLabelSettings>;

template <>
struct kxl::AttributeTable<CKxlValueMapRendererElement> {
  using E = CKxlValueMapRendererElement;
  static constexpr Attribute<E> all[] = {
      {u"lookupfield", &E::m_lookupField, KXL_TYPE_STRING, kQualified, KXL_VALUEMAPRENDERER_LOOKUPFIELDNOTFOUND},
  };
};
using ValueMapTable = kxl::AttributeTable<CKxlValueMapRendererElement>;

// Written before the label settings.
template <>
struct kxl::AttributeTable<CKxlSimpleLabelRendererElement> {
  using E = CKxlSimpleLabelRendererElement;
  static constexpr Attribute<E> all[] = {
      {u"field", &E::m_field, KXL_TYPE_STRING, kQualified, KXL_SIMPLELABELRENDERER_FIELDNOTFOUND},
  };
};
using SimpleLabelTable = kxl::AttributeTable<CKxlSimpleLabelRendererElement>;

// Written before the label settings.
template <>
struct kxl::AttributeTable<CKxlValueMapLabelRendererElement> {
  using E = CKxlValueMapLabelRendererElement;
  static constexpr Attribute<E> all[] = {
      {u"lookupfield", &E::m_lookupField, KXL_TYPE_STRING, kQualified, KXL_VALUEMAPLABELRENDERER_LOOKUPFIELDNOTFOUND},
      {u"labelfield", &E::m_labelField, KXL_TYPE_STRING, kQualified, KXL_VALUEMAPLABELRENDERER_LABELFIELDNOTFOUND},
  };
};
using ValueMapLabelTable = kxl::AttributeTable<CKxlValueMapLabelRendererElement>;

int createRendererElement(const Node* element, IKxlRenderer*& out, const CVemUString& fieldPrefix,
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
  printMsg(VEM_MSG_WARNING, "requestparser", "KXL_RENDERER_UNKNOWN", &tag);
  return KXL_RENDERER_UNKNOWN;
}

int createRendererElement(const Node* element, IKxlObject*& out, const CVemUString& fieldQualifier,
                          const CKxlParseContext* context) {
  IKxlRenderer* renderer = nullptr;
  int result = createRendererElement(element, renderer, fieldQualifier, context);
  if (result != KXL_RENDERER_UNKNOWN) out = renderer;
  return result;
}

// ---- value-map classes and label settings ----

int CKxlValueMapClasses::read(const Node* element, const CVemUString& fieldPrefix, const CKxlParseContext* context) {
  if (!m_exacts || !m_ranges) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const Node* child) {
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
  forEachInList<CKxlExactElement>(
      m_exacts.get(), [&](CKxlExactElement* exact) { exact->appendKxlWithFlag(out, symbolFlag, formatter); });
  forEachInList<CKxlRangeElement>(
      m_ranges.get(), [&](CKxlRangeElement* range) { range->appendKxlWithFlag(out, symbolFlag, formatter); });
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

void CKxlLabelSettings::read(const Node* element) { kxl::readAttributes(element, *this, LabelSettingsTable::all); }

void CKxlLabelSettings::append(CVemUString& out, CFormatter* formatter) {
  kxl::appendAttributes(out, *this, LabelSettingsTable::all, formatter);
}

// ---- SIMPLERENDERER ----

int CKxlSimpleRendererElement::read(const Node* element) {
  storeTagName(element);
  const Node* child = firstChildElement(element);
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

int CKxlGroupRendererElement::read(const Node* element) {
  storeTagName(element);
  if (!m_renderers) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const Node* child) {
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

int CKxlScaleDependentRendererElement::read(const Node* element) {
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
  const Node* child = firstChildElement(element);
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

int CKxlValueMapRendererElement::read(const Node* element) {
  storeTagName(element);
  const int result = kxl::readAttributes(element, *this, ValueMapTable::all, m_fieldPrefix);
  if (result != KXL_SUCCESS) return result;
  return m_classes.read(element, m_fieldPrefix, &m_context);
}

void CKxlValueMapRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                         CFormatter* formatter) {
  out.append(u"<VALUEMAPRENDERER");
  kxl::appendAttributes(out, *this, ValueMapTable::all, formatter);
  out.append(u">\r\n");
  m_classes.append(out, symbolFlag, formatter);
  out.append(u"</VALUEMAPRENDERER>\r\n");
}

void CKxlValueMapRendererElement::stripFieldPrefix() {
  kxl::stripQualifiers(*this, ValueMapTable::all);
  m_classes.stripFieldPrefix();
}

// ---- SIMPLELABELRENDERER ----

int CKxlSimpleLabelRendererElement::read(const Node* element) {
  storeTagName(element);
  const int result = kxl::readAttributes(element, *this, SimpleLabelTable::all, m_fieldPrefix);
  if (result != KXL_SUCCESS) return result;
  m_labels.read(element);
  const Node* child = firstChildElement(element);
  if (!child) return KXL_SIMPLELABELRENDERER_SYMBOLNOTFOUND;
  return createSymbolElement(child, heldOut(m_symbol), m_fieldPrefix, &m_context);
}

void CKxlSimpleLabelRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                            CFormatter* formatter) {
  out.append(u"<SIMPLELABELRENDERER");
  kxl::appendAttributes(out, *this, SimpleLabelTable::all, formatter);
  m_labels.append(out, formatter);
  out.append(u">\r\n");
  if (m_symbol) m_symbol->toString2(out, symbolFlag, formatter);
  out.append(u"</SIMPLELABELRENDERER>\r\n");
}

void CKxlSimpleLabelRendererElement::stripFieldPrefix() {
  kxl::stripQualifiers(*this, SimpleLabelTable::all);
  if (m_symbol) m_symbol->unqualifyFieldNames();
}

// ---- VALUEMAPLABELRENDERER ----

int CKxlValueMapLabelRendererElement::read(const Node* element) {
  storeTagName(element);
  const int result = kxl::readAttributes(element, *this, ValueMapLabelTable::all, m_fieldPrefix);
  if (result != KXL_SUCCESS) return result;
  m_labels.read(element);
  return m_classes.read(element, m_fieldPrefix, &m_context);
}

void CKxlValueMapLabelRendererElement::appendKxlForResolution(CVemUString& out, double, int symbolFlag,
                                                              CFormatter* formatter) {
  out.append(u"<VALUEMAPLABELRENDERER");
  kxl::appendAttributes(out, *this, ValueMapLabelTable::all, formatter);
  m_labels.append(out, formatter);
  out.append(u">\r\n");
  m_classes.append(out, symbolFlag, formatter);
  out.append(u"</VALUEMAPLABELRENDERER>\r\n");
}

void CKxlValueMapLabelRendererElement::stripFieldPrefix() {
  kxl::stripQualifiers(*this, ValueMapLabelTable::all);
  m_classes.stripFieldPrefix();
}

// ---- RASTER_RENDERER ----

int CKxlRasterRendererElement::read(const Node* element) {
  storeTagName(element);
  if (!m_exacts || !m_ranges) return KXL_FAILURE;  // out of memory
  int result = KXL_SUCCESS;
  forEachChildElement(element, [&](const Node* child) {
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

void kxl::addRendererAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("VALUEMAPRENDERER", ValueMapTable::all));
  tables.push_back(describeAttributes("SIMPLELABELRENDERER", SimpleLabelTable::all, LabelSettingsTable::all));
  tables.push_back(describeAttributes("VALUEMAPLABELRENDERER", ValueMapLabelTable::all, LabelSettingsTable::all));
}
