// The FEATURESIZE element of a GET_FEATURES request: the pixel size (and resolution)
// of the view the features are asked for.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlFeatureSize : public IKxlObject {
 public:
  virtual CKxlValue& getDpi() = 0;
  virtual CKxlValue& getHeight() = 0;
  virtual CKxlValue& getWidth() = 0;
};

class REQUESTPARSER_EXPORT CKxlFeatureSizeElement : public CKxlElement<IKxlFeatureSize> {
 public:
  explicit CKxlFeatureSizeElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlFeatureSize); }
  // 159 without (or with an empty) "height", 160 likewise for "width".
  int read(const kxl::Node* element);
  // Width and height are always written, dpi only when given.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getDpi() override { return m_dpi; }
  CKxlValue& getHeight() override { return m_height; }
  CKxlValue& getWidth() override { return m_width; }

 protected:
  ~CKxlFeatureSizeElement() override = default;

 private:
  CKxlValue m_dpi{m_context.borrowFormatter()};
  CKxlValue m_height{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
};
