// The value classes of value-map and raster renderers: EXACT, RANGE and OTHER, which
// carry a symbol for features, and RASTER_EXACT, RASTER_RANGE and RASTER_OTHER, which
// carry a colour and a transparency for raster cells.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlElementIds.h"

// What the feature classes share: the symbol of their first child element.
class REQUESTPARSER_EXPORT IKxlValueClass : public IKxlObject {
 public:
  // Removes table qualifiers from the symbol's field names.
  virtual void stripFieldPrefix() = 0;
  // Appends the class's KXML text; `symbolFlag` goes to the symbol's flagged writer.
  virtual void appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) = 0;
  // The symbol with a reference added.
  virtual IKxlSymbol* getSymbol() = 0;
};

class REQUESTPARSER_EXPORT IKxlExact : public IKxlValueClass {
 public:
  virtual CKxlValue* getLabel() = 0;
  virtual CKxlValue* getValue() = 0;
  virtual CKxlValue* getMethod() = 0;
};

class REQUESTPARSER_EXPORT IKxlRange : public IKxlValueClass {
 public:
  virtual CKxlValue* getLabel() = 0;
  virtual CKxlValue* getUpper() = 0;
  virtual CKxlValue* getLower() = 0;
  virtual CKxlValue* getEquality() = 0;
};

class REQUESTPARSER_EXPORT IKxlOther : public IKxlValueClass {
 public:
  virtual CKxlValue* getLabel() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterExact : public IKxlObject {
 public:
  virtual CKxlValue* getValue() = 0;
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getLabel() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterRange : public IKxlObject {
 public:
  virtual CKxlValue* getUpper() = 0;
  virtual CKxlValue* getLower() = 0;
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getLabel() = 0;
  virtual CKxlValue* getEquality() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterOther : public IKxlObject {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getLabel() = 0;
};

// The implementation base of the feature classes: interface ids, the symbol and the
// field prefix handed to it.
template <class Interface, long OwnId>
class CKxlValueClassElement : public CKxlElement<Interface> {
 public:
  void* queryInterface(long id) override {
    if (id != IID_IKxlValueClass && id != OwnId) return CKxlElement<Interface>::queryInterface(id);
    this->addRef();
    return static_cast<Interface*>(this);
  }
  void stripFieldPrefix() override {
    if (m_symbol) m_symbol->unqualifyFieldNames();
  }
  IKxlSymbol* getSymbol() override { return m_symbol.shareRef(); }

 protected:
  CKxlValueClassElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlElement<Interface>(context),
        m_fieldPrefix(&this->m_context.sharedName(fieldPrefix.getBuffer(), fieldPrefix.length())) {}
  ~CKxlValueClassElement() override = default;
  // The symbol of the first child element, whatever its tag; `missingCode` without one.
  int readSymbol(const kxl::Node* element, int missingCode);
  // The symbol's text by its flagged writer.
  void appendSymbol(CVemUString& out, int symbolFlag, CFormatter* formatter) {
    if (m_symbol) m_symbol->toString2(out, symbolFlag, formatter);
  }

  // Shared with the other classes of the renderer: a renderer may hold many thousands.
  const CVemUString* m_fieldPrefix;
  VemRef<IKxlSymbol> m_symbol;
};

class REQUESTPARSER_EXPORT CKxlExactElement : public CKxlValueClassElement<IKxlExact, IID_IKxlExact> {
 public:
  CKxlExactElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlValueClassElement(fieldPrefix, context) {}
  // 88 without a child element, else the symbol's result; "value" is not required.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override { appendKxlWithFlag(out, 1, formatter); }
  // "value" is written always, empty when unset.
  void appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) override;

  CKxlValue* getLabel() override { return &m_label; }
  CKxlValue* getValue() override { return &m_value; }
  CKxlValue* getMethod() override { return &m_method; }

 private:
  friend struct kxl::AttributeTable<CKxlExactElement>;
  CKxlValue m_value{m_context.borrowFormatter()};
  CKxlValue m_method{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRangeElement : public CKxlValueClassElement<IKxlRange, IID_IKxlRange> {
 public:
  CKxlRangeElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlValueClassElement(fieldPrefix, context) {}
  // 89 without "lower", 90 without "upper", 91 without a child element, else the
  // symbol's result.
  int read(const kxl::Node* element);
  // Written plainly, a RANGE hands symbol flag 0 to its symbol, so a raster symbol
  // leaves out its "image".
  void appendKxl(CVemUString& out, CFormatter* formatter) override { appendKxlWithFlag(out, 0, formatter); }
  void appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) override;

  CKxlValue* getLabel() override { return &m_label; }
  CKxlValue* getUpper() override { return &m_upper; }
  CKxlValue* getLower() override { return &m_lower; }
  CKxlValue* getEquality() override { return &m_equality; }

 private:
  friend struct kxl::AttributeTable<CKxlRangeElement>;
  CKxlValue m_lower{m_context.borrowFormatter()};
  CKxlValue m_upper{m_context.borrowFormatter()};
  CKxlValue m_equality{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlOtherElement : public CKxlValueClassElement<IKxlOther, IID_IKxlOther> {
 public:
  CKxlOtherElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
      : CKxlValueClassElement(fieldPrefix, context) {}
  // 93 without a child element, else the symbol's result.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override { appendKxlWithFlag(out, 1, formatter); }
  void appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) override;

  CKxlValue* getLabel() override { return &m_label; }

 private:
  friend struct kxl::AttributeTable<CKxlOtherElement>;
  CKxlValue m_label{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRasterExactElement : public CKxlElement<IKxlRasterExact> {
 public:
  explicit CKxlRasterExactElement(const CKxlParseContext* context) : CKxlElement(context) {}
  // The raster classes answer only their own id besides those of every element.
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlRasterExact); }
  // 156 without a numeric "value".
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getValue() override { return &m_value; }
  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getLabel() override { return &m_label; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterExactElement>;
  CKxlValue m_value{m_context.borrowFormatter()};
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRasterRangeElement : public CKxlElement<IKxlRasterRange> {
 public:
  explicit CKxlRasterRangeElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlRasterRange); }
  // 157 without "lower", 158 without "upper".
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getUpper() override { return &m_upper; }
  CKxlValue* getLower() override { return &m_lower; }
  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getLabel() override { return &m_label; }
  CKxlValue* getEquality() override { return &m_equality; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterRangeElement>;
  CKxlValue m_lower{m_context.borrowFormatter()};
  CKxlValue m_upper{m_context.borrowFormatter()};
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
  CKxlValue m_equality{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRasterOtherElement : public CKxlElement<IKxlRasterOther> {
 public:
  explicit CKxlRasterOtherElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlRasterOther); }
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getLabel() override { return &m_label; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterOtherElement>;
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
};
