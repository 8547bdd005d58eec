// The acetate OBJECT element: one drawing laid over the map image (a point, line,
// polygon, text, scale bar or north arrow), its units, scale range, alignment and
// optional coordinate system.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlObjectElement : public IKxlObject {
 public:
  // The drawing (with a reference for the caller), or null.
  virtual IKxlObject* getObject() = 0;
  // The interface id that the drawing answers for its kind: IID_IKxlAcetatePoint,
  // IID_IKxlAcetateLine, IID_IKxlAcetatePolygon, IID_IKxlText, IID_IKxlScaleBar or
  // IID_IKxlNorthArrow; -1 when there is none.
  virtual long getObjectType() = 0;
  // The COORDSYS element (with a reference), or null.
  virtual IKxlObject* getCoordSys() = 0;
  virtual CKxlValue* getUnits() = 0;
  virtual CKxlValue* getLower() = 0;
  virtual CKxlValue* getUpper() = 0;
  virtual CKxlValue* getAlignment() = 0;
};

class REQUESTPARSER_EXPORT CKxlObjectElement : public CKxlElement<IKxlObjectElement> {
 public:
  explicit CKxlObjectElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlObjectElement); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlObject* getObject() override { return m_object.shareRef(); }
  long getObjectType() override { return m_objectType; }
  IKxlObject* getCoordSys() override { return m_coordSys.shareRef(); }
  CKxlValue* getUnits() override { return &m_units; }
  CKxlValue* getLower() override { return &m_lower; }
  CKxlValue* getUpper() override { return &m_upper; }
  CKxlValue* getAlignment() override { return &m_alignment; }
  // 54 without units, 56 when no child gave a drawing, the first failing child's code
  // (the drawing stays held), else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlObjectElement() override = default;

 private:
  // Makes the drawing for an object tag and reads it into `result`; other tags leave
  // everything as it is.
  void takeObject(const kxl::Node* child, const kxl::Node* object, int& result);

  VemRef<IKxlObject> m_object;
  long m_objectType = -1;
  VemRef<IKxlObject> m_coordSys;
  CKxlValue m_units{m_context.borrowFormatter()};
  CKxlValue m_lower{m_context.borrowFormatter()};
  CKxlValue m_upper{m_context.borrowFormatter()};
  CKxlValue m_alignment{m_context.borrowFormatter()};
};
