// The configuration commands: CONFIG (a service configuration on its own, as read
// from a configuration file) and ADDSERVICE and CHANGESERVICE below ADMIN (a service
// name with its configuration, and the IMAGE and ZIP settings of ADDSERVICE).
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlCommandElement.h"
#include "requestparser/CKxlMapElement.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlConfig : public IKxlCommand {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlEnvironment* getEnvironment() = 0;
  virtual IKxlMap* getMap() = 0;
  // The text content of a CONFIG of type "bin".
  virtual CKxlValue& getBinContent() = 0;
  virtual CKxlValue& getExtension() = 0;
};

class REQUESTPARSER_EXPORT IKxlAddService : public IKxlConfig {
 public:
  virtual IKxlObject* getImage() = 0;
  virtual IKxlObject* getZip() = 0;
  virtual CKxlValue& getName() = 0;
};

class REQUESTPARSER_EXPORT IKxlChangeService : public IKxlAddService {};

// The members and reading that all three share; `Interface` is IKxlConfig or one
// derived from it.
template <class Interface>
class CKxlConfigBase : public CKxlCommandElement<Interface> {
 public:
  IKxlEnvironment* getEnvironment() override { return m_environment.shareRef(); }
  IKxlMap* getMap() override { return m_map.shareRef(); }
  CKxlValue& getBinContent() override { return m_binContent; }
  CKxlValue& getExtension() override { return m_extension; }

 protected:
  CKxlConfigBase(const CKxlParseContext* context, long commandId)
      : CKxlCommandElement<Interface>(context, commandId, true) {}

  // Reads the configuration of a CONFIG element: a "bin" configuration is its text
  // content; any other needs a MAP (16). `keepFailedEnvironment` keeps an ENVIRONMENT
  // whose read failed; `takeDpi` takes its SCREEN resolution into the context.
  int readConfig(const kxl::Node* config, bool keepFailedEnvironment, bool takeDpi);
  // Appends the CONFIG element as read.
  void appendConfig(CVemUString& out, CFormatter* formatter);

  VemRef<CKxlEnvironment> m_environment;
  VemRef<IKxlMap> m_map;
  CKxlValue m_type{this->m_context.borrowFormatter()};
  CKxlValue m_binContent{this->m_context.borrowFormatter()};
  CKxlValue m_extension{this->m_context.borrowFormatter()};
};

// Instantiated and exported by the library; declared before the classes below derive
// from them, so that the export applies.
extern template class REQUESTPARSER_EXPORT CKxlConfigBase<IKxlConfig>;
extern template class REQUESTPARSER_EXPORT CKxlConfigBase<IKxlAddService>;
extern template class REQUESTPARSER_EXPORT CKxlConfigBase<IKxlChangeService>;

class REQUESTPARSER_EXPORT CKxlConfigElement : public CKxlConfigBase<IKxlConfig> {
 public:
  explicit CKxlConfigElement(const CKxlParseContext* context) : CKxlConfigBase(context, IID_IKxlConfig) {}
  void appendKxl(CVemUString& out, CFormatter* formatter) override { appendConfig(out, formatter); }
  int read(const kxl::Node* element);
};

// ADDSERVICE and CHANGESERVICE: the same members; ADDSERVICE also takes the screen
// resolution of the environment.
template <class Interface>
class CKxlServiceConfigElement : public CKxlConfigBase<Interface> {
 public:
  IKxlObject* getImage() override { return m_image.shareRef(); }
  IKxlObject* getZip() override { return m_zip.shareRef(); }
  CKxlValue& getName() override { return m_name; }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // 5 (ADDSERVICE) or 7 (CHANGESERVICE) without a name, 0 without CONFIG, else the
  // first failing child's code or 1.
  int read(const kxl::Node* element);

 protected:
  CKxlServiceConfigElement(const CKxlParseContext* context, long commandId, const UChar* tag, int nameMissing,
                           bool takeDpi)
      : CKxlConfigBase<Interface>(context, commandId), m_tag(tag), m_nameMissing(nameMissing), m_takeDpi(takeDpi) {}

 private:
  VemRef<IKxlObject> m_image;
  VemRef<IKxlObject> m_zip;
  CKxlValue m_name{this->m_context.borrowFormatter()};
  const UChar* m_tag;
  int m_nameMissing;
  bool m_takeDpi;
};

extern template class REQUESTPARSER_EXPORT CKxlServiceConfigElement<IKxlAddService>;
extern template class REQUESTPARSER_EXPORT CKxlServiceConfigElement<IKxlChangeService>;

class REQUESTPARSER_EXPORT CKxlAddServiceElement : public CKxlServiceConfigElement<IKxlAddService> {
 public:
  explicit CKxlAddServiceElement(const CKxlParseContext* context)
      : CKxlServiceConfigElement(context, IID_IKxlAddService, u"ADDSERVICE", KXL_ADDSERVICE_NAMENOTFOUND, true) {}
};

class REQUESTPARSER_EXPORT CKxlChangeServiceElement : public CKxlServiceConfigElement<IKxlChangeService> {
 public:
  explicit CKxlChangeServiceElement(const CKxlParseContext* context)
      : CKxlServiceConfigElement(context, IID_IKxlChangeService, u"CHANGESERVICE", KXL_CHANGESERVICE_NAMENOTFOUND,
                                 false) {}
};
