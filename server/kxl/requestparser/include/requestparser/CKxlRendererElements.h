// The renderer elements that say how a layer is drawn and labelled: SIMPLERENDERER,
// GROUPRENDERER, SCALEDEPENDENTRENDERER, VALUEMAPRENDERER, SIMPLELABELRENDERER,
// VALUEMAPLABELRENDERER and RASTER_RENDERER, and the factory that picks one by tag.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/ScaleHandler.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/CKxlValueClasses.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlRenderer : public IKxlObject {
 public:
  // The class's own interface id.
  virtual int getRendererType() = 0;
  // Removes the table qualifier from the renderer's field names and those below it.
  virtual void stripFieldPrefix() = 0;
  // Appends the renderer's text; a scale-dependent renderer writes its range for
  // `resolution` (dpi), and `symbolFlag` goes to every symbol's flagged writer.
  virtual void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) = 0;
};

class REQUESTPARSER_EXPORT IKxlSimpleRenderer : public IKxlRenderer {
 public:
  virtual IKxlSymbol* getSymbol() = 0;  // with a reference
};

class REQUESTPARSER_EXPORT IKxlGroupRenderer : public IKxlRenderer {
 public:
  virtual CVemObjectList* getRenderers() = 0;  // with a reference
};

class REQUESTPARSER_EXPORT IKxlScaleDependentRenderer : public IKxlRenderer {
 public:
  virtual IKxlRenderer* getRenderer() = 0;  // with a reference
  // The scale texts as read; the renderer object may set them anew.
  virtual CKxlValue* getLower() = 0;
  virtual CKxlValue* getUpper() = 0;
  // Whether appendKxlForResolution writes the range as relative scales (1:N).
  virtual void setRelative(int relative) = 0;
};

class REQUESTPARSER_EXPORT IKxlValueMapRenderer : public IKxlRenderer {
 public:
  virtual CVemObjectList* getExacts() = 0;  // with a reference
  virtual CVemObjectList* getRanges() = 0;  // with a reference
  virtual IKxlOther* getOther() = 0;        // with a reference, or null
  virtual CKxlValue* getLookupField() = 0;
};

class REQUESTPARSER_EXPORT IKxlLabelRenderer : public IKxlRenderer {
 public:
  virtual CKxlValue* getFeatureWeight() = 0;
  virtual CKxlValue* getLabelWeight() = 0;
  virtual CKxlValue* getLabelBufferRatio() = 0;
  virtual CKxlValue* getLabelPriorities() = 0;
  virtual CKxlValue* getRotationalAngles() = 0;
  virtual CKxlValue* getHowManyLabels() = 0;
  virtual CKxlValue* getLineLabelPosition() = 0;
};

class REQUESTPARSER_EXPORT IKxlSimpleLabelRenderer : public IKxlLabelRenderer {
 public:
  virtual IKxlSymbol* getSymbol() = 0;  // with a reference
  virtual CKxlValue* getField() = 0;
};

class REQUESTPARSER_EXPORT IKxlValueMapLabelRenderer : public IKxlLabelRenderer {
 public:
  virtual CVemObjectList* getExacts() = 0;
  virtual CVemObjectList* getRanges() = 0;
  virtual IKxlOther* getOther() = 0;
  virtual CKxlValue* getLookupField() = 0;
  virtual CKxlValue* getLabelField() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterRenderer : public IKxlRenderer {
 public:
  virtual CVemObjectList* getExacts() = 0;
  virtual CVemObjectList* getRanges() = 0;
  virtual IKxlRasterOther* getOther() = 0;
};

// The renderer of a renderer tag (matched ignoring case), read at once. An unknown tag
// is reported as a warning and gives KXL_RENDERER_UNKNOWN with `out` untouched; a
// failed read releases the renderer, sets `out` to null and returns its code.
REQUESTPARSER_EXPORT int createRendererElement(const kxl::Node* element, IKxlRenderer*& out,
                                               const CVemUString& fieldPrefix, const CKxlParseContext* context);

// The implementation base of the renderers: interface ids and the field prefix.
template <class Interface, long OwnId>
class CKxlRendererElement : public CKxlElement<Interface> {
 public:
  void* queryInterface(long id) override {
    if (id != IID_IKxlRenderer && id != OwnId) return CKxlElement<Interface>::queryInterface(id);
    this->addRef();
    return static_cast<Interface*>(this);
  }
  int getRendererType() override { return OwnId; }
  // Most renderers write the same text at any resolution, with every symbol's image.
  void appendKxl(CVemUString& out, CFormatter* formatter) override {
    this->appendKxlForResolution(out, 0, 1, formatter);
  }

 protected:
  CKxlRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlElement<Interface>(context), m_fieldPrefix(fieldPrefix) {}

  CVemUString m_fieldPrefix;
};

// The EXACT, RANGE and OTHER classes of a value-map renderer, grouped by kind.
class REQUESTPARSER_EXPORT CKxlValueMapClasses {
 public:
  CKxlValueMapClasses() = default;
  CKxlValueMapClasses(const CKxlValueMapClasses&) = delete;
  CKxlValueMapClasses& operator=(const CKxlValueMapClasses&) = delete;

  // Every EXACT and RANGE child and the first OTHER, in document order; other children
  // are skipped. The first class that fails ends the read with its code.
  int read(const kxl::Node* element, const CVemUString& fieldPrefix, const CKxlParseContext* context);
  // Every EXACT, every RANGE, then the OTHER, each by its flagged writer.
  void append(CVemUString& out, int symbolFlag, CFormatter* formatter);
  void stripFieldPrefix();

  CVemObjectList* exacts() { return m_exacts.shareRef(); }
  CVemObjectList* ranges() { return m_ranges.shareRef(); }
  IKxlOther* other() { return m_other.shareRef(); }

 private:
  VemRef<CVemObjectList> m_exacts{new CVemObjectList};
  VemRef<CVemObjectList> m_ranges{new CVemObjectList};
  VemRef<CKxlOtherElement> m_other;
};

// The seven label attributes that both label renderers read and write.
class REQUESTPARSER_EXPORT CKxlLabelSettings {
 public:
  explicit CKxlLabelSettings(CFormatter* formatter);
  void read(const kxl::Node* element);
  void append(CVemUString& out, CFormatter* formatter);

  CKxlValue featureWeight, labelWeight, labelBufferRatio, labelPriorities, rotationalAngles, howManyLabels,
      lineLabelPosition;
};

// The implementation base of the two label renderers: the label renderer id and the
// label settings they share.
template <class Interface, long OwnId>
class CKxlLabelRendererElement : public CKxlRendererElement<Interface, OwnId> {
 public:
  void* queryInterface(long id) override {
    if (id != IID_IKxlLabelRenderer) return CKxlRendererElement<Interface, OwnId>::queryInterface(id);
    this->addRef();
    return static_cast<Interface*>(this);
  }
  CKxlValue* getFeatureWeight() override { return &m_labels.featureWeight; }
  CKxlValue* getLabelWeight() override { return &m_labels.labelWeight; }
  CKxlValue* getLabelBufferRatio() override { return &m_labels.labelBufferRatio; }
  CKxlValue* getLabelPriorities() override { return &m_labels.labelPriorities; }
  CKxlValue* getRotationalAngles() override { return &m_labels.rotationalAngles; }
  CKxlValue* getHowManyLabels() override { return &m_labels.howManyLabels; }
  CKxlValue* getLineLabelPosition() override { return &m_labels.lineLabelPosition; }

 protected:
  CKxlLabelRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlRendererElement<Interface, OwnId>(fieldPrefix, context) {}

  CKxlLabelSettings m_labels{this->m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlSimpleRendererElement
    : public CKxlRendererElement<IKxlSimpleRenderer, IID_IKxlSimpleRenderer> {
 public:
  CKxlSimpleRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlRendererElement(fieldPrefix, context) {}
  // 84 without a child element, else the symbol's result.
  int read(const kxl::Node* element);
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;
  IKxlSymbol* getSymbol() override { return m_symbol.shareRef(); }

 protected:
  ~CKxlSimpleRendererElement() override = default;

 private:
  VemRef<IKxlSymbol> m_symbol;
};

class REQUESTPARSER_EXPORT CKxlGroupRendererElement
    : public CKxlRendererElement<IKxlGroupRenderer, IID_IKxlGroupRenderer> {
 public:
  CKxlGroupRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlRendererElement(fieldPrefix, context) {}
  // Unknown children are skipped (the factory has reported them); 85 when no renderer
  // remains; the first renderer that fails ends the read with its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;
  CVemObjectList* getRenderers() override { return m_renderers.shareRef(); }

 protected:
  ~CKxlGroupRendererElement() override = default;

 private:
  VemRef<CVemObjectList> m_renderers{new CVemObjectList};
};

class REQUESTPARSER_EXPORT CKxlScaleDependentRendererElement
    : public CKxlRendererElement<IKxlScaleDependentRenderer, IID_IKxlScaleDependentRenderer> {
 public:
  CKxlScaleDependentRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlRendererElement(fieldPrefix, context) {}
  // 86 when the first child element is missing or names no renderer, else the inner
  // renderer's result.
  int read(const kxl::Node* element);
  // The range as map units per pixel.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // The range for `resolution`, as relative scales when the relative flag is set.
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;
  IKxlRenderer* getRenderer() override { return m_renderer.shareRef(); }
  CKxlValue* getLower() override { return &m_lowerText; }
  CKxlValue* getUpper() override { return &m_upperText; }
  void setRelative(int relative) override { m_relative = relative ? 1 : 0; }

 protected:
  ~CKxlScaleDependentRendererElement() override = default;

 private:
  void appendLimit(CVemUString& out, const UChar* name, double limit, CFormatter* formatter);

  VemRef<IKxlRenderer> m_renderer;
  ScaleHandler m_scales;
  unsigned char m_relative = 0;
  CKxlValue m_lower{m_context.borrowFormatter()};  // map units per pixel
  CKxlValue m_upper{m_context.borrowFormatter()};
  CKxlValue m_lowerText{m_context.borrowFormatter()};
  CKxlValue m_upperText{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlValueMapRendererElement
    : public CKxlRendererElement<IKxlValueMapRenderer, IID_IKxlValueMapRenderer> {
 public:
  CKxlValueMapRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlRendererElement(fieldPrefix, context) {}
  // 94 without "lookupfield", else the first failing class's code, or 1 (also with no
  // classes at all).
  int read(const kxl::Node* element);
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;
  CVemObjectList* getExacts() override { return m_classes.exacts(); }
  CVemObjectList* getRanges() override { return m_classes.ranges(); }
  IKxlOther* getOther() override { return m_classes.other(); }
  CKxlValue* getLookupField() override { return &m_lookupField; }

 private:
  friend struct kxl::AttributeTable<CKxlValueMapRendererElement>;
  CKxlValue m_lookupField{m_context.borrowFormatter()};
  CKxlValueMapClasses m_classes;
};

class REQUESTPARSER_EXPORT CKxlSimpleLabelRendererElement
    : public CKxlLabelRendererElement<IKxlSimpleLabelRenderer, IID_IKxlSimpleLabelRenderer> {
 public:
  CKxlSimpleLabelRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlLabelRendererElement(fieldPrefix, context) {}
  // 95 without "field", 96 without a child element, else the symbol's result.
  int read(const kxl::Node* element);
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;

  IKxlSymbol* getSymbol() override { return m_symbol.shareRef(); }
  CKxlValue* getField() override { return &m_field; }

 protected:
  ~CKxlSimpleLabelRendererElement() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlSimpleLabelRendererElement>;
  CKxlValue m_field{m_context.borrowFormatter()};
  VemRef<IKxlSymbol> m_symbol;
};

class REQUESTPARSER_EXPORT CKxlValueMapLabelRendererElement
    : public CKxlLabelRendererElement<IKxlValueMapLabelRenderer, IID_IKxlValueMapLabelRenderer> {
 public:
  CKxlValueMapLabelRendererElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlLabelRendererElement(fieldPrefix, context) {}
  // 97 without "lookupfield", 98 without "labelfield", else the first failing class's
  // code, or 1.
  int read(const kxl::Node* element);
  void appendKxlForResolution(CVemUString& out, double resolution, int symbolFlag, CFormatter* formatter) override;
  void stripFieldPrefix() override;

  CVemObjectList* getExacts() override { return m_classes.exacts(); }
  CVemObjectList* getRanges() override { return m_classes.ranges(); }
  IKxlOther* getOther() override { return m_classes.other(); }
  CKxlValue* getLookupField() override { return &m_lookupField; }
  CKxlValue* getLabelField() override { return &m_labelField; }

 private:
  friend struct kxl::AttributeTable<CKxlValueMapLabelRendererElement>;
  CKxlValue m_lookupField{m_context.borrowFormatter()};
  CKxlValue m_labelField{m_context.borrowFormatter()};
  CKxlValueMapClasses m_classes;
};

class REQUESTPARSER_EXPORT CKxlRasterRendererElement
    : public CKxlRendererElement<IKxlRasterRenderer, IID_IKxlRasterRenderer> {
 public:
  explicit CKxlRasterRendererElement(const CKxlParseContext* context) : CKxlRendererElement(CVemUString(), context) {}
  // The first failing class's code, or 1 (also without children).
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // As appendKxl: raster classes have no symbols and no scales.
  void appendKxlForResolution(CVemUString& out, double, int, CFormatter* formatter) override {
    appendKxl(out, formatter);
  }
  void stripFieldPrefix() override {}
  CVemObjectList* getExacts() override { return m_exacts.shareRef(); }
  CVemObjectList* getRanges() override { return m_ranges.shareRef(); }
  IKxlRasterOther* getOther() override { return m_other.shareRef(); }

 protected:
  ~CKxlRasterRendererElement() override = default;

 private:
  VemRef<CVemObjectList> m_exacts{new CVemObjectList};
  VemRef<CVemObjectList> m_ranges{new CVemObjectList};
  VemRef<CKxlRasterOtherElement> m_other;
};
