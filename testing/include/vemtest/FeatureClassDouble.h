// A feature class double over given fields and records, which the tests of the libraries that
// search feature classes share; each library's tests make the fields and records they need.
#pragma once
#include <vector>

#include "coordsys/IVemCoordSys.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/IVemDataObjects.h"
#include "geomkit/IVemGeometry.h"
#include "vemtest/DataDoubles.h"

namespace vemtest {

// A search counts itself, keeps the query it was given and walks the records in order; record
// numbers count from 1. It answers the dataset, table and feature-class interfaces.
class FeatureClassDouble : public IVemFeatureClass {
  VEM_REFCOUNT_IMPL
 public:
  int searches = 0;
  VemRef<IVemQuery> lastQuery;

  IVemCursor* search(IVemQuery* query) const override {
    auto* self = const_cast<FeatureClassDouble*>(this);
    ++self->searches;
    self->lastQuery.assignShared(query);
    return new RecordCursor(std::vector<VemRef<IVemData>>(m_records.begin(), m_records.end()));
  }
  IVemRow* getRecord(int recordNumber, CVemUString&) const override {
    if (recordNumber < 1 || recordNumber > static_cast<int>(m_records.size())) return nullptr;
    return m_records[static_cast<size_t>(recordNumber - 1)].shareRef();
  }
  long getRecCount(IVemQuery*) override { return static_cast<long>(m_records.size()); }
  void addDataListener(IVemDataListener*) override {}
  void removeDataListener(IVemDataListener*) override {}
  const CVemUString& getName() const override { return m_name; }
  IVemField* getField(const CVemUString& name) const override { return m_fields->get(name); }
  IVemField* getField(int index) const override { return m_fields->get(index); }
  int getFieldCount() const override { return m_fields->getCount(); }
  IVemFieldCollection* getFields() const override { return m_fields.shareRef(); }
  IVemEnvelope* getExtent() const override { return m_extent.shareRef(); }
  IVemCoordSys* getCoordSys() override { return m_coordSys.shareRef(); }
  void setCoordSys(IVemCoordSys* coordSys) override { m_coordSys.assignShared(coordSys); }
  VemFeatureType getFeatureType() const override { return m_type; }
  const CVemUString& getShapeFieldName() const override { return m_shapeField; }
  IVemGCIndexService* getGCIndexService(const char*, int) override { return nullptr; }
  IVemGCIndexService* getGCIndexService2(CVemUString&, const char*, int) override { return nullptr; }
  VEMTEST_QUERY_INTERFACE(IVemFeatureClass, IID_IVemDataset, IID_IVemTable, IID_IVemFeatureClass)
  IVemObject* clone() const override { return nullptr; }

 protected:
  FeatureClassDouble(const CVemUString& name, VemFeatureType type, const CVemUString& shapeField,
                     const std::vector<VemRef<IVemObject>>& fields, IVemEnvelope* extent = nullptr,
                     IVemCoordSys* coordSys = nullptr)
      : m_name(name),
        m_type(type),
        m_shapeField(shapeField),
        m_fields(collectionOf(fields)),
        m_extent(VemRef<IVemEnvelope>::share(extent)),
        m_coordSys(VemRef<IVemCoordSys>::share(coordSys)) {}
  ~FeatureClassDouble() override = default;

  // The collection shares the fields; the caller's references go with the vector.
  static CVemFieldCollectionImpl* collectionOf(const std::vector<VemRef<IVemObject>>& fields) {
    std::vector<IVemObject*> raw;
    for (const VemRef<IVemObject>& field : fields) raw.push_back(field.get());
    return new CVemFieldCollectionImpl(raw.data(), raw.size());
  }

  CVemUString m_name;
  VemFeatureType m_type;
  CVemUString m_shapeField;
  VemRef<CVemFieldCollectionImpl> m_fields;
  VemRef<IVemEnvelope> m_extent;
  VemRef<IVemCoordSys> m_coordSys;
  std::vector<VemRef<IVemFeature>> m_records;
};

}  // namespace vemtest
