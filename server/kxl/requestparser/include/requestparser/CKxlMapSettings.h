// The small elements that each hold one setting of a map: IMAGESIZE (CKxlImageSize),
// BACKGROUND (CKxlBackground), MAPUNITS (CKxlMapUnits), SCALE (CKxlScale), DENSIFY
// (CKxlDensify) and IMAGEGENERALIZATION (CKxlImageGeneralization).
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlImageSize : public IKxlObject {
 public:
  virtual CKxlValue* getDpi() = 0;
  virtual CKxlValue* getScaleSymbols() = 0;
  virtual CKxlValue* getHeight() = 0;
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getPrintHeight() = 0;
  virtual CKxlValue* getPrintWidth() = 0;
  virtual CKxlValue* getAdjustAccuracy() = 0;
};

class REQUESTPARSER_EXPORT IKxlBackground : public IKxlObject {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransColor() = 0;
};

class REQUESTPARSER_EXPORT IKxlMapUnits : public IKxlObject {
 public:
  virtual CKxlValue* getUnits() = 0;
};

class REQUESTPARSER_EXPORT IKxlScale : public IKxlObject {
 public:
  virtual CKxlValue* getRF() = 0;
  virtual CKxlValue* getX() = 0;
  virtual CKxlValue* getY() = 0;
};

class REQUESTPARSER_EXPORT IKxlDensify : public IKxlObject {
 public:
  virtual CKxlValue* getTolerance() = 0;
};

class REQUESTPARSER_EXPORT IKxlImageGeneralization : public IKxlObject {
 public:
  virtual CKxlValue* getMode() = 0;
};

class REQUESTPARSER_EXPORT CKxlImageSize : public CKxlElement<IKxlImageSize> {
 public:
  explicit CKxlImageSize(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlImageSize); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getDpi() override { return &m_dpi; }
  CKxlValue* getScaleSymbols() override { return &m_scaleSymbols; }
  CKxlValue* getHeight() override { return &m_height; }
  CKxlValue* getWidth() override { return &m_width; }
  CKxlValue* getPrintHeight() override { return &m_printHeight; }
  CKxlValue* getPrintWidth() override { return &m_printWidth; }
  CKxlValue* getAdjustAccuracy() override { return &m_adjustAccuracy; }
  // Always 1: the map service keeps its own size for a missing height or width.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_height{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
  CKxlValue m_printWidth{m_context.borrowFormatter()};
  CKxlValue m_printHeight{m_context.borrowFormatter()};
  CKxlValue m_dpi{m_context.borrowFormatter()};
  CKxlValue m_scaleSymbols{m_context.borrowFormatter()};
  CKxlValue m_adjustAccuracy{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlBackground : public CKxlElement<IKxlBackground> {
 public:
  explicit CKxlBackground(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlBackground); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransColor() override { return &m_transColor; }
  // 26 without a colour (checked after transcolor is read).
  int read(const kxl::Node* element);

 private:
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transColor{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlMapUnits : public CKxlElement<IKxlMapUnits> {
 public:
  explicit CKxlMapUnits(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlMapUnits); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getUnits() override { return &m_units; }
  // 24 without units; otherwise sets the units of the request's shared holder.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_units{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlScale : public CKxlElement<IKxlScale> {
 public:
  explicit CKxlScale(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlScale); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getRF() override { return &m_rf; }
  CKxlValue* getX() override { return &m_x; }
  CKxlValue* getY() override { return &m_y; }
  // 165, 166 or 167 for the first of rf, x and y that is missing.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_rf{m_context.borrowFormatter()};
  CKxlValue m_x{m_context.borrowFormatter()};
  CKxlValue m_y{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlDensify : public CKxlElement<IKxlDensify> {
 public:
  explicit CKxlDensify(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlDensify); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getTolerance() override { return &m_tolerance; }
  // 21 without a numeric tolerance.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_tolerance{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlImageGeneralization : public CKxlElement<IKxlImageGeneralization> {
 public:
  explicit CKxlImageGeneralization(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlImageGeneralization); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getMode() override { return &m_mode; }
  int read(const kxl::Node* element);

 private:
  CKxlValue m_mode{m_context.borrowFormatter()};
};
