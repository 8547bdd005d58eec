// What the geocoding index tests share: descriptor files written into a temporary folder and
// an in-memory feature class whose rows carry NAME, ZIPL, ZIPR and the feature id "#ID#".
#pragma once
#include <string>
#include <vector>

#include "corekit/VemRef.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemDataObjects.h"
#include "vemtest/DataDoubles.h"

struct StreetRecord {
  std::string name;
  std::string zipLeft;
  std::string zipRight;
};

// Record i (from 1) has feature id i. `withIds` false leaves "#ID#" out of the rows.
class StreetFeatureClass : public IVemFeatureClass {
  VEM_REFCOUNT_IMPL
 public:
  StreetFeatureClass(const std::string& name, const std::vector<StreetRecord>& records, bool withIds = true)
      : m_name(name.c_str()) {
    const char* names[] = {"NAME", "ZIPL", "ZIPR", "#ID#"};
    const int fieldCount = withIds ? 4 : 3;
    std::vector<IVemObject*> fields;
    for (int f = 0; f < fieldCount; ++f)
      fields.push_back(new CVemFieldImpl(CVemUString(names[f]), 30L, static_cast<short>(0),
                                         f == 3 ? IVemField::TypeInteger : IVemField::TypeString));
    m_fields = VemRef<CVemFieldCollectionImpl>(new CVemFieldCollectionImpl(fields.data(), fields.size()));
    for (IVemObject* field : fields) field->release();
    long id = 0;
    for (const StreetRecord& record : records) {
      ++id;
      VemRef<CVemVariantCollection> values(new CVemVariantCollection(fieldCount));
      const std::string texts[] = {record.name, record.zipLeft, record.zipRight};
      for (int f = 0; f < 3; ++f) {
        VemRef<CVemVariant> value(new CVemVariant(CVemUString(texts[f].c_str())));
        values->set(f, value.get());
      }
      if (withIds) {
        VemRef<CVemVariant> value(new CVemVariant(id));
        values->set(3, value.get());
      }
      VemRef<CVemRowImpl> row(new CVemRowImpl(*m_fields, *values));
      m_records.emplace_back(new CVemFeatureImpl(row.get(), nullptr));
    }
  }
  int searches = 0;

  IVemCursor* search(IVemQuery*) const override {
    ++const_cast<StreetFeatureClass*>(this)->searches;
    return new vemtest::RecordCursor(std::vector<VemRef<IVemData>>(m_records.begin(), m_records.end()));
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
  IVemEnvelope* getExtent() const override { return nullptr; }
  IVemCoordSys* getCoordSys() override { return nullptr; }
  void setCoordSys(IVemCoordSys*) override {}
  VemFeatureType getFeatureType() const override { return VemFeatureTypePoint; }
  const CVemUString& getShapeFieldName() const override { return m_shapeField; }
  IVemGCIndexService* getGCIndexService(const char*, int) override { return nullptr; }
  IVemGCIndexService* getGCIndexService2(CVemUString&, const char*, int) override { return nullptr; }
  VEMTEST_QUERY_INTERFACE(IVemFeatureClass, IID_IVemFeatureClass, IID_IVemTable)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~StreetFeatureClass() override = default;
  CVemUString m_name;
  CVemUString m_shapeField = "#SHAPE#";
  VemRef<CVemFieldCollectionImpl> m_fields;
  std::vector<VemRef<IVemFeature>> m_records;
};

// A descriptor with an index STNAME over NAME (sound-alike) and an index ZONE over ZIPL and
// ZIPR (random), naming `indexFile`.
inline std::string streetDescriptor(const std::string& indexFile = "streets.gci") {
  return "<?xml version=\"1.0\"?>\n<FILE indexfile=\"" + indexFile +
         "\">\n"
         "  <INDEX name=\"STNAME\" seqnumber=\"1\" hash=\"soundex\"><FIELD name=\"NAME\"/></INDEX>\n"
         "  <INDEX name=\"ZONE\" seqnumber=\"2\"><FIELD name=\"ZIPL\"/><FIELD name=\"ZIPR\"/></INDEX>\n"
         "</FILE>\n";
}
