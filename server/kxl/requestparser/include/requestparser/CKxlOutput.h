// The OUTPUT element: the image type and delivery method, and, where the service
// lets a request choose, the files and URLs of the map and legend images.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlOutput : public IKxlObject {
 public:
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getMethod() = 0;
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getPath() = 0;
  virtual CKxlValue* getUrl() = 0;
  virtual CKxlValue* getBaseUrl() = 0;
  virtual CKxlValue* getLegendName() = 0;
  virtual CKxlValue* getLegendPath() = 0;
  virtual CKxlValue* getLegendUrl() = 0;
  virtual CKxlValue* getLegendBaseUrl() = 0;
};

class REQUESTPARSER_EXPORT CKxlOutput : public CKxlElement<IKxlOutput> {
 public:
  // With `requestOutputAllowed` clear the file and URL attributes are never read.
  CKxlOutput(const CKxlParseContext* context, int requestOutputAllowed)
      : CKxlElement(context), m_requestOutputAllowed(requestOutputAllowed) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlOutput); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getMethod() override { return &m_method; }
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getPath() override { return &m_path; }
  CKxlValue* getUrl() override { return &m_url; }
  CKxlValue* getBaseUrl() override { return &m_baseUrl; }
  CKxlValue* getLegendName() override { return &m_legendName; }
  CKxlValue* getLegendPath() override { return &m_legendPath; }
  CKxlValue* getLegendUrl() override { return &m_legendUrl; }
  CKxlValue* getLegendBaseUrl() override { return &m_legendBaseUrl; }
  // 137 to 144 for the first attribute pair given half, else 1.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_method{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_url{m_context.borrowFormatter()};
  CKxlValue m_path{m_context.borrowFormatter()};
  CKxlValue m_baseUrl{m_context.borrowFormatter()};
  CKxlValue m_legendName{m_context.borrowFormatter()};
  CKxlValue m_legendUrl{m_context.borrowFormatter()};
  CKxlValue m_legendPath{m_context.borrowFormatter()};
  CKxlValue m_legendBaseUrl{m_context.borrowFormatter()};
  int m_requestOutputAllowed;
};
