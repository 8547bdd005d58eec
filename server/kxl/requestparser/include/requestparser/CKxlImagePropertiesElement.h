// The IMAGEPROPERTIES element of an image layer: its transparent colour and its
// transparency.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlImageProperties : public IKxlObject {
 public:
  // A colour value: red, green, blue.
  virtual CKxlValue& getTransColor() = 0;
  virtual CKxlValue& getTransparency() = 0;
};

class REQUESTPARSER_EXPORT CKxlImagePropertiesElement : public CKxlElement<IKxlImageProperties> {
 public:
  explicit CKxlImagePropertiesElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlImageProperties); }
  // 1 when a transparent colour or a transparency is given, else 135.
  int read(const kxl::Node* element);
  // The transparency is formatted with `formatter` (null: the value's own).
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getTransColor() override { return m_transColor; }
  CKxlValue& getTransparency() override { return m_transparency; }

 protected:
  ~CKxlImagePropertiesElement() override = default;

 private:
  CKxlValue m_transColor{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
};
