// The coordinate-system elements COORDSYS, FEATURECOORDSYS, FILTERCOORDSYS (and the
// FROMCOORDSYS and TOCOORDSYS of a projection request): a system by id or definition
// string, with an optional datum transformation by id or string.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlCoordSys : public IKxlObject {
 public:
  virtual CKxlValue& getId() = 0;
  // The definition string as the document gave it.
  virtual CKxlValue& getString() = 0;
  virtual CKxlValue& getDatumTransformId() = 0;
  virtual CKxlValue& getDatumTransformString() = 0;
};

class REQUESTPARSER_EXPORT CKxlCoordSysElement : public CKxlElement<IKxlCoordSys> {
 public:
  explicit CKxlCoordSysElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlCoordSys); }
  // 1, or 102 when none of the four values is given. A string wins over an id: the id
  // is read only when no string is given, likewise for the datum transformation.
  int read(const kxl::Node* element);
  // Written with the tag it was read with.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue& getId() override { return m_id; }
  CKxlValue& getString() override { return m_string; }
  CKxlValue& getDatumTransformId() override { return m_datumTransformId; }
  CKxlValue& getDatumTransformString() override { return m_datumTransformString; }

 protected:
  ~CKxlCoordSysElement() override = default;

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
  CKxlValue m_string{m_context.borrowFormatter()};
  CKxlValue m_datumTransformId{m_context.borrowFormatter()};
  CKxlValue m_datumTransformString{m_context.borrowFormatter()};
};
