// The acetate NORTHARROW object: the arrow's kind, look and position on the map image.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlNorthArrow : public IKxlObject {
 public:
  // The position (with a reference for the caller), or null before a successful read.
  virtual IVemMultiPoint* getGeometry() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getSize() = 0;
  virtual CKxlValue* getAngle() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getOverlap() = 0;
};

class REQUESTPARSER_EXPORT CKxlNorthArrow : public CKxlElement<IKxlNorthArrow> {
 public:
  explicit CKxlNorthArrow(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlNorthArrow); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IVemMultiPoint* getGeometry() override { return m_geometry.shareRef(); }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getSize() override { return &m_size; }
  CKxlValue* getAngle() override { return &m_angle; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  // 67 without a numeric type, 68 without a position of two numbers (the other
  // attributes are read by then), else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlNorthArrow() override = default;

 private:
  VemRef<IVemMultiPoint> m_geometry;
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_size{m_context.borrowFormatter()};
  CKxlValue m_angle{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
};
