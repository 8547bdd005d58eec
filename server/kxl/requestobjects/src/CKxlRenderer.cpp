// CKxlRenderer: preparing the scale-dependent renderers of a layer's renderer tree.
#include "requestobjects/CKxlRenderer.h"

#include "corekit/ScaleHandler.h"
#include "requestparser/CKxlRendererElements.h"

namespace {

// The renderer of each entry of a list of renderer elements.
template <class Visit>
void forEachChild(IKxlRenderer* node, Visit visit) {
  VemRef<IKxlGroupRenderer> group = VemRef<IKxlGroupRenderer>::query(node, IID_IKxlGroupRenderer);
  VemRef<CVemObjectList> children(group ? group->getRenderers() : nullptr);
  const int count = children ? children->getCount() : 0;
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> entry(children->getAt(i));
    VemRef<IKxlRenderer> child = VemRef<IKxlRenderer>::query(entry.get(), IID_IKxlRenderer);
    if (child) visit(child.get());
  }
}

}  // namespace

CKxlRenderer::CKxlRenderer(int mapUnits) : m_mapUnits(mapUnits == 0 ? 1 : mapUnits) {}

CKxlRenderer::~CKxlRenderer() = default;

bool CKxlRenderer::isRenderer(IKxlObject* element) {
  return static_cast<bool>(VemRef<IKxlRenderer>::query(element, IID_IKxlRenderer));
}

bool CKxlRenderer::read(IKxlObject* element) {
  m_renderer = VemRef<IKxlRenderer>::query(element, IID_IKxlRenderer);
  if (!m_renderer) return false;
  findAndSetupSDRenderer(m_renderer.get());
  return true;
}

void CKxlRenderer::findAndSetupSDRenderer(IKxlRenderer* node) {
  const int type = node->getRendererType();
  if (type == IID_IKxlScaleDependentRenderer) {
    VemRef<IKxlScaleDependentRenderer> scaled =
        VemRef<IKxlScaleDependentRenderer>::query(node, IID_IKxlScaleDependentRenderer);
    if (!scaled) return;
    CKxlValue* lower = scaled->getLower();
    CKxlValue* upper = scaled->getUpper();
    if (lower->isValid() && upper->isValid()) {
      m_lower = lower->getText(nullptr);
      m_upper = upper->getText(nullptr);
      VemRef<ScaleHandler> handler(new ScaleHandler());
      if (handler) {
        handler->setScales(m_lower, m_upper, 400, m_mapUnits, 96);
        double minimum = 0, maximum = 0;
        handler->getAsEPP(minimum, maximum);
        lower->setDouble(minimum);
        upper->setDouble(maximum);
      }
    }
    VemRef<IKxlRenderer> inner(scaled->getRenderer());
    if (inner) findAndSetupSDRenderer(inner.get());
  } else if (type == IID_IKxlGroupRenderer) {
    forEachChild(node, [this](IKxlRenderer* child) { findAndSetupSDRenderer(child); });
  }
}

IKxlRenderer* CKxlRenderer::getRendererNode() { return m_renderer.shareRef(); }

void CKxlRenderer::switchScaleMode(IKxlRenderer* node, bool relative) {
  if (!node) return;
  const int type = node->getRendererType();
  if (type == IID_IKxlScaleDependentRenderer) {
    VemRef<IKxlScaleDependentRenderer> scaled =
        VemRef<IKxlScaleDependentRenderer>::query(node, IID_IKxlScaleDependentRenderer);
    if (!scaled) return;
    scaled->setRelative(relative ? 1 : 0);
    VemRef<IKxlRenderer> inner(scaled->getRenderer());
    switchScaleMode(inner.get(), relative);
  } else if (type == IID_IKxlGroupRenderer) {
    forEachChild(node, [relative](IKxlRenderer* child) { switchScaleMode(child, relative); });
  }
}

void CKxlRenderer::toString(CVemUString& out) {
  if (m_renderer) m_renderer->appendKxl(out, nullptr);
}

void CKxlRenderer::toString2(CVemUString& out, double resolution, bool flag, CFormatter* formatter) {
  if (m_renderer) m_renderer->appendKxlForResolution(out, resolution, flag ? 1 : 0, formatter);
}
