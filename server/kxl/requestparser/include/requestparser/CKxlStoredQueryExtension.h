// The stored-query EXTENSION of a layer: named queries kept with the layer
// (STOREDQUERY), each with its QUERY and its variables (SQVAR), each variable bound to a
// FIELD. The shape field's name can be replaced by the marker "#SHAPE#" throughout.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/IKxlExtension.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlField : public IKxlObject {
 public:
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getPrecision() = 0;
  virtual CKxlValue* getSize() = 0;
};

class REQUESTPARSER_EXPORT IKxlSQVar : public IKxlObject {
 public:
  // The FIELD (with a reference), or null.
  virtual IKxlField* getField() = 0;
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getPosition() = 0;
};

class REQUESTPARSER_EXPORT IKxlStoredQuery : public IKxlObject {
 public:
  // The QUERY element (with a reference), or null.
  virtual IKxlObject* getQuery() = 0;
  // The SQVAR elements, with a reference on the list.
  virtual CVemObjectList* getSQVars() = 0;
  virtual CKxlValue* getName() = 0;
};

class REQUESTPARSER_EXPORT IKxlStoredQueryExtension : public IKxlExtension {
 public:
  // The STOREDQUERY elements, with a reference on the list.
  virtual CVemObjectList* getStoredQueries() = 0;
  // Every query's subfields and every FIELD name equal to `shapeField` (ignoring case)
  // become "#SHAPE#".
  virtual void replaceShapeField(const CVemUString& shapeField) = 0;
};

class REQUESTPARSER_EXPORT CKxlField : public CKxlElement<IKxlField> {
 public:
  CKxlField(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlField); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getPrecision() override { return &m_precision; }
  CKxlValue* getSize() override { return &m_size; }
  // 145 without name, 146 without a numeric type, else 1.
  int read(const kxl::Node* element);
  void replaceShapeField(const CVemUString& shapeField);

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_precision{m_context.borrowFormatter()};
  CKxlValue m_size{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlSQVar : public CKxlElement<IKxlSQVar> {
 public:
  CKxlSQVar(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlSQVar); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlField* getField() override { return m_field.shareRef(); }
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getPosition() override { return &m_position; }
  // 147 without FIELD child, else the FIELD's result (the FIELD stays held).
  int read(const kxl::Node* element);
  void replaceShapeField(const CVemUString& shapeField);

 protected:
  ~CKxlSQVar() override = default;

 private:
  VemRef<CKxlField> m_field;
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_position{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlStoredQuery : public CKxlElement<IKxlStoredQuery> {
 public:
  CKxlStoredQuery(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlStoredQuery); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlObject* getQuery() override { return m_query.shareRef(); }
  CVemObjectList* getSQVars() override { return m_sqVars.shareRef(); }
  CKxlValue* getName() override { return &m_name; }
  // The first failing QUERY's or SQVAR's code, else 1 (name, query and variables are
  // all optional).
  int read(const kxl::Node* element);
  void replaceShapeField(const CVemUString& shapeField);

 protected:
  ~CKxlStoredQuery() override = default;

 private:
  VemRef<IKxlObject> m_query;
  VemRef<CVemObjectList> m_sqVars{new CVemObjectList};
  CKxlValue m_name{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlStoredQueryExtension : public CKxlElement<IKxlStoredQueryExtension> {
 public:
  CKxlStoredQueryExtension(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  // 24, 9000, 9088 and 9097.
  void* queryInterface(long id) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getType() override { return &m_type; }
  CVemObjectList* getStoredQueries() override { return m_storedQueries.shareRef(); }
  void replaceShapeField(const CVemUString& shapeField) override;
  // 53 without type, 111 without STOREDQUERIES, 112 without any STOREDQUERY below it,
  // the first failing STOREDQUERY's code, else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlStoredQueryExtension() override = default;

 private:
  CKxlValue m_type{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_storedQueries{new CVemObjectList};
  CVemUString m_fieldQualifier;
};
