// The ENVIRONMENT element of requests and service configurations and its children
// LOCALE, UIFONT, SEPARATORS, CAPABILITIES and SCREEN: the client's locale, interface
// font, coordinate separators, capabilities and screen resolution.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlLocale : public IKxlObject {
 public:
  virtual CKxlValue* getLanguage() = 0;
  virtual CKxlValue* getCountry() = 0;
  virtual CKxlValue* getVariant() = 0;
};

class REQUESTPARSER_EXPORT IKxlUIFont : public IKxlObject {
 public:
  virtual CKxlValue* getName() = 0;  // as read, not escaped
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getSize() = 0;
  virtual CKxlValue* getStyle() = 0;
};

class REQUESTPARSER_EXPORT IKxlSeparators : public IKxlObject {
 public:
  virtual CKxlValue* getCoordinateSeparator() = 0;
  virtual CKxlValue* getTupleSeparator() = 0;
};

class REQUESTPARSER_EXPORT IKxlCapabilities : public IKxlObject {
 public:
  virtual CKxlValue* getForbidden() = 0;
  virtual CKxlValue* getReturnGeometry() = 0;
  virtual void setReturnGeometry(const CVemUString& text) = 0;
};

class REQUESTPARSER_EXPORT IKxlScreen : public IKxlObject {
 public:
  virtual CKxlValue* getDpi() = 0;
};

class REQUESTPARSER_EXPORT IKxlEnvironment : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlLocale* getLocale() = 0;
  virtual IKxlUIFont* getUIFont() = 0;
  virtual IKxlSeparators* getSeparators() = 0;
  virtual IKxlCapabilities* getCapabilities() = 0;
  virtual IKxlScreen* getScreen() = 0;
  // Setters of the service-information answer, which writes the environment back.
  virtual void setCapabilities(const CVemUString& forbidden, const CVemUString& disabledTypes) = 0;
  virtual void setImageLimit(long pixelCount) = 0;
  virtual void setScreen(int dpi) = 0;
};

class REQUESTPARSER_EXPORT CKxlLocale : public CKxlElement<IKxlLocale> {
 public:
  explicit CKxlLocale(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLocale); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getLanguage() override { return &m_language; }
  CKxlValue* getCountry() override { return &m_country; }
  CKxlValue* getVariant() override { return &m_variant; }
  // 129 without a language.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_language{m_context.borrowFormatter()};
  CKxlValue m_country{m_context.borrowFormatter()};
  CKxlValue m_variant{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlUIFont : public CKxlElement<IKxlUIFont> {
 public:
  explicit CKxlUIFont(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlUIFont); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getSize() override { return &m_size; }
  CKxlValue* getStyle() override { return &m_style; }
  // 130 without a name.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_size{m_context.borrowFormatter()};
  CKxlValue m_style{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlSeparators : public CKxlElement<IKxlSeparators> {
 public:
  explicit CKxlSeparators(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlSeparators); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getCoordinateSeparator() override { return &m_cs; }
  CKxlValue* getTupleSeparator() override { return &m_ts; }
  // Never fails: a missing separator leaves the request's as it is.
  int read(const kxl::Node* element);
  // The separators in force in the parse context, for an ENVIRONMENT without SEPARATORS.
  void setFromContext();

 private:
  CKxlValue m_cs{m_context.borrowFormatter()};
  CKxlValue m_ts{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlCapabilities : public CKxlElement<IKxlCapabilities> {
 public:
  explicit CKxlCapabilities(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlCapabilities); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getForbidden() override { return &m_forbidden; }
  CKxlValue* getReturnGeometry() override { return &m_returnGeometry; }
  void setReturnGeometry(const CVemUString& text) override { m_returnGeometry.setString(text); }
  // Never fails; "returngeometry" is only ever set by the service, not read.
  int read(const kxl::Node* element);
  void setCapabilities(const CVemUString& forbidden, const CVemUString& disabledTypes);

 private:
  CKxlValue m_disabledTypes{m_context.borrowFormatter()};
  CKxlValue m_forbidden{m_context.borrowFormatter()};
  CKxlValue m_returnGeometry{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlScreen : public CKxlElement<IKxlScreen> {
 public:
  explicit CKxlScreen(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlScreen); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getDpi() override { return &m_dpi; }
  // 155 without a dpi that reads as a number.
  int read(const kxl::Node* element);
  void setDpi(double dpi);

 private:
  CKxlValue m_dpi{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlEnvironment : public CKxlElement<IKxlEnvironment> {
 public:
  explicit CKxlEnvironment(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlEnvironment); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlLocale* getLocale() override { return m_locale.shareRef(); }
  IKxlUIFont* getUIFont() override { return m_uiFont.shareRef(); }
  IKxlSeparators* getSeparators() override { return m_separators.shareRef(); }
  IKxlCapabilities* getCapabilities() override { return m_capabilities.shareRef(); }
  IKxlScreen* getScreen() override { return m_screen.shareRef(); }
  void setCapabilities(const CVemUString& forbidden, const CVemUString& disabledTypes) override;
  void setImageLimit(long pixelCount) override;
  void setScreen(int dpi) override;
  // The first child of each kind is read; the first failing child's code is returned.
  // Without a SEPARATORS child, one is made from the separators of the context.
  int read(const kxl::Node* element);

 protected:
  ~CKxlEnvironment() override = default;

 private:
  VemRef<CKxlLocale> m_locale;
  VemRef<CKxlUIFont> m_uiFont;
  VemRef<CKxlSeparators> m_separators;
  VemRef<CKxlCapabilities> m_capabilities;
  VemRef<CKxlScreen> m_screen;
  CVemUString m_imageLimit;
};
