// The QUERY and SPATIALQUERY elements: which features of a layer are wanted (condition,
// fields, joins, order, limit) and, for a spatial query, the spatial filters.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlCoordSysElement.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"

class IKxlBuffer;

class REQUESTPARSER_EXPORT IKxlQuery : public IKxlObject {
 public:
  // Each child with a reference for the caller, or null.
  virtual IKxlBuffer* getBuffer() = 0;
  virtual IKxlCoordSys* getFeatureCoordSys() = 0;
  virtual IKxlDensify* getDensify() = 0;
  virtual CKxlValue& getAccuracy() = 0;
  virtual CKxlValue& getJoinTables() = 0;
  virtual CKxlValue& getJoinExpression() = 0;
  // The condition as the document gave it (not escaped); in a request, its canonical text.
  virtual CKxlValue& getWhere() = 0;
  virtual CKxlValue& getSubfields() = 0;
  virtual CKxlValue& getFeatureLimit() = 0;
  virtual CKxlValue& getSearchOrder() = 0;
  virtual CKxlValue& getFilterOperator() = 0;
  virtual CKxlValue& getOrderBy() = 0;
  // 1 for a SPATIALQUERY.
  virtual int isSpatial() = 0;
  virtual IKxlCoordSys* getFilterCoordSys() = 0;
  // Nothing fills this position: always null.
  virtual IKxlDensify* getFilterDensify() = 0;
  // The SPATIALFILTER elements with a reference for the caller.
  virtual CVemObjectList* getSpatialFilters() = 0;
  // Writes the subfield equal to `shapeField` (ignoring case) as "#SHAPE#".
  virtual void markShapeField(const CVemUString& shapeField) = 0;
};

class REQUESTPARSER_EXPORT CKxlQueryElement : public CKxlElement<IKxlQuery> {
 public:
  // The constructors and the destructor are defined where IKxlBuffer is complete: the
  // buffer's holder releases it.
  explicit CKxlQueryElement(const CKxlParseContext* context);
  // `fieldPrefix` (a table name) is put in front of every subfield as it is read.
  CKxlQueryElement(const CVemUString& fieldPrefix, const CKxlParseContext* context);
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlQuery); }
  // Nothing is required; a failing BUFFER, FEATURECOORDSYS, DENSIFY, FILTERCOORDSYS or
  // SPATIALFILTER child gives its code. In a REQUEST (CKxlParseContext::readsRequest) the where
  // clause must be one dataobjects::WhereClause accepts (else KXL_QUERY_WHEREREFUSED) and is
  // handed on (getWhere) in its canonical text, and jointables, joinexpression, order_by and
  // subfields must be name lists (dataobjects/QueryNameLists.h; else KXL_QUERY_NAMEREFUSED);
  // the context's refusal note then names the attribute, its text and the reason.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlBuffer* getBuffer() override;
  IKxlCoordSys* getFeatureCoordSys() override { return m_featureCoordSys.shareRef(); }
  IKxlDensify* getDensify() override { return m_densify.shareRef(); }
  CKxlValue& getAccuracy() override { return m_accuracy; }
  CKxlValue& getJoinTables() override { return m_joinTables; }
  CKxlValue& getJoinExpression() override { return m_joinExpression; }
  CKxlValue& getWhere() override { return m_where; }
  CKxlValue& getSubfields() override { return m_subfields; }
  CKxlValue& getFeatureLimit() override { return m_featureLimit; }
  CKxlValue& getSearchOrder() override { return m_searchOrder; }
  CKxlValue& getFilterOperator() override { return m_filterOperator; }
  CKxlValue& getOrderBy() override { return m_orderBy; }
  int isSpatial() override { return m_isSpatial; }
  IKxlCoordSys* getFilterCoordSys() override { return m_filterCoordSys.shareRef(); }
  IKxlDensify* getFilterDensify() override { return nullptr; }
  CVemObjectList* getSpatialFilters() override { return m_spatialFilters.shareRef(); }
  void markShapeField(const CVemUString& shapeField) override;
  // The same as markShapeField, under the name the stored queries call it by.
  void replaceShapeField(const CVemUString& shapeField) { markShapeField(shapeField); }

 protected:
  ~CKxlQueryElement() override;

 private:
  int checkRequestTexts();
  int readChildren(const kxl::Node* element);
  int readSpatialChildren(const kxl::Node* element);

  CKxlValue m_accuracy{m_context.borrowFormatter()};
  CKxlValue m_joinTables{m_context.borrowFormatter()};
  CKxlValue m_joinExpression{m_context.borrowFormatter()};
  CKxlValue m_where{m_context.borrowFormatter()};
  CKxlValue m_subfields{m_context.borrowFormatter()};
  CKxlValue m_featureLimit{m_context.borrowFormatter()};
  CKxlValue m_searchOrder{m_context.borrowFormatter()};
  CKxlValue m_filterOperator{m_context.borrowFormatter()};
  CKxlValue m_orderBy{m_context.borrowFormatter()};
  VemRef<IKxlBuffer> m_buffer;
  VemRef<IKxlCoordSys> m_featureCoordSys;
  VemRef<IKxlCoordSys> m_filterCoordSys;
  VemRef<CKxlDensify> m_densify;
  VemRef<CVemObjectList> m_spatialFilters{new CVemObjectList};
  int m_isSpatial = 0;
  CVemUString m_fieldPrefix;
};
