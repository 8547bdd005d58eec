// The acetate SCALEBAR object: the bar's position on the map image and its look, units
// and length.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlScaleBar : public IKxlObject {
 public:
  // The position (with a reference for the caller), or null before a successful read.
  virtual IVemMultiPoint* getGeometry() = 0;
  virtual CKxlValue* getBarWidth() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getBarTransparency() = 0;
  virtual CKxlValue* getTextTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getBarColor() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getMapUnits() = 0;
  virtual CKxlValue* getScaleUnits() = 0;
  virtual CKxlValue* getDistance() = 0;
  virtual CKxlValue* getScreenLength() = 0;
  virtual CKxlValue* getPrecision() = 0;
  virtual CKxlValue* getRound() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getMode() = 0;
};

class REQUESTPARSER_EXPORT CKxlScaleBar : public CKxlElement<IKxlScaleBar> {
 public:
  explicit CKxlScaleBar(const CKxlParseContext* context);
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlScaleBar); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IVemMultiPoint* getGeometry() override { return m_geometry.shareRef(); }
  CKxlValue* getBarWidth() override { return &m_values[0]; }
  CKxlValue* getFontSize() override { return &m_values[1]; }
  CKxlValue* getBarTransparency() override { return &m_values[2]; }
  CKxlValue* getTextTransparency() override { return &m_values[3]; }
  CKxlValue* getAntialiasing() override { return &m_values[4]; }
  CKxlValue* getOutline() override { return &m_values[5]; }
  CKxlValue* getFontColor() override { return &m_values[6]; }
  CKxlValue* getBarColor() override { return &m_values[7]; }
  CKxlValue* getFont() override { return &m_values[8]; }
  CKxlValue* getFontStyle() override { return &m_values[9]; }
  CKxlValue* getMapUnits() override { return &m_values[10]; }
  CKxlValue* getScaleUnits() override { return &m_values[11]; }
  CKxlValue* getDistance() override { return &m_values[12]; }
  CKxlValue* getScreenLength() override { return &m_values[13]; }
  CKxlValue* getPrecision() override { return &m_values[14]; }
  CKxlValue* getRound() override { return &m_values[15]; }
  CKxlValue* getOverlap() override { return &m_values[16]; }
  CKxlValue* getMode() override { return &m_values[17]; }
  // 72 without a position of two numbers (no other attribute is read then), else 1.
  int read(const kxl::Node* element);

  static constexpr int kValueCount = 18;

 protected:
  ~CKxlScaleBar() override = default;

 private:
  VemRef<IVemMultiPoint> m_geometry;
  // The eighteen attributes in the order of their getters, which is also the order of
  // reading and writing.
  CKxlValue m_values[kValueCount];
};
