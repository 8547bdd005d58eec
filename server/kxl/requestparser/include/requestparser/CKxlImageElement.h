// The IMAGE and ZIP elements of a service administration command: the directory a
// service writes its output images or ZIP archives to, and the URL clients fetch them by.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlImage : public IKxlObject {
 public:
  virtual CKxlValue& getUrl() = 0;
  virtual CKxlValue& getPath() = 0;
  virtual CKxlValue& getType() = 0;
  virtual CKxlValue& getPixelCount() = 0;
};

class REQUESTPARSER_EXPORT CKxlImageElement : public CKxlElement<IKxlImage> {
 public:
  explicit CKxlImageElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlImage); }
  // 103 without "url", 104 without "path".
  int read(const kxl::Node* element);
  // The pixel count is written as it was given, not formatted again.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getUrl() override { return m_url; }
  CKxlValue& getPath() override { return m_path; }
  CKxlValue& getType() override { return m_type; }
  CKxlValue& getPixelCount() override { return m_pixelCount; }

 protected:
  ~CKxlImageElement() override = default;

 private:
  CKxlValue m_url{m_context.borrowFormatter()};
  CKxlValue m_path{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_pixelCount{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT IKxlZip : public IKxlObject {
 public:
  virtual CKxlValue& getUrl() = 0;
  virtual CKxlValue& getPath() = 0;
};

class REQUESTPARSER_EXPORT CKxlZipElement : public CKxlElement<IKxlZip> {
 public:
  explicit CKxlZipElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlZip); }
  // 105 without "url", 106 without "path".
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getUrl() override { return m_url; }
  CKxlValue& getPath() override { return m_path; }

 protected:
  ~CKxlZipElement() override = default;

 private:
  CKxlValue m_url{m_context.borrowFormatter()};
  CKxlValue m_path{m_context.borrowFormatter()};
};
