// The DRAW element, which says whether the map is drawn, and its SEPARATELAYER
// children (CKxlSeparateLayer): layers drawn as images of their own.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlSeparateLayer : public IKxlObject {
 public:
  virtual CKxlValue* getId() = 0;
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getHeight() = 0;
};

class REQUESTPARSER_EXPORT IKxlDraw : public IKxlObject {
 public:
  virtual CKxlValue* getMap() = 0;
  // The SEPARATELAYER elements with a reference on the list; null when there were none.
  virtual CVemObjectList* getSeparateLayers() = 0;
};

class REQUESTPARSER_EXPORT CKxlSeparateLayer : public CKxlElement<IKxlSeparateLayer> {
 public:
  explicit CKxlSeparateLayer(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlSeparateLayer); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getId() override { return &m_id; }
  CKxlValue* getWidth() override { return &m_width; }
  CKxlValue* getHeight() override { return &m_height; }
  // 170, 169 or 168 for the first of id, width and height that is missing.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
  CKxlValue m_height{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlDraw : public CKxlElement<IKxlDraw> {
 public:
  explicit CKxlDraw(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlDraw); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getMap() override { return &m_map; }
  CVemObjectList* getSeparateLayers() override { return m_separateLayers.shareRef(); }
  // 107 without a boolean map; otherwise the first failing SEPARATELAYER's code, or 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlDraw() override = default;

 private:
  CKxlValue m_map{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_separateLayers;
};
