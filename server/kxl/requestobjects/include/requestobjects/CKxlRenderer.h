// CKxlRenderer: the renderer tree of a layer as the parser built it, prepared once: the scale
// ranges of its scale-dependent renderers are turned into map units per pixel.
#pragma once
#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestobjects/CKxlObject.h"

class IKxlRenderer;

class REQUESTOBJECTS_EXPORT CKxlRenderer : public CKxlObject {
 public:
  // Map units 0 are taken as 1.
  explicit CKxlRenderer(int mapUnits);

  static bool isRenderer(IKxlObject* element);
  // False, keeping no element, for an element that is no renderer.
  bool read(IKxlObject* element) override;
  // With a reference, or null.
  IKxlRenderer* getRendererNode();
  // Makes every scale-dependent renderer under `node` write relative scales or units per pixel.
  static void switchScaleMode(IKxlRenderer* node, bool relative);
  void toString(CVemUString& out) override;
  // The service-information text of the tree at `resolution`.
  void toString2(CVemUString& out, double resolution, bool flag, CFormatter* formatter);

 protected:
  ~CKxlRenderer() override;

 private:
  void findAndSetupSDRenderer(IKxlRenderer* node);

  VemRef<IKxlRenderer> m_renderer;
  int m_mapUnits;
  CVemUString m_lower;
  CVemUString m_upper;
};
