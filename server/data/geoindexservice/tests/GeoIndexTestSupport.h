// What the geocoding index tests share: descriptor files written into a temporary folder and
// an in-memory feature class whose rows carry NAME, ZIPL, ZIPR and the feature id "#ID#".
#pragma once
#include <string>
#include <vector>

#include "corekit/VemRef.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemDataObjects.h"
#include "vemtest/FeatureClassDouble.h"

struct StreetRecord {
  std::string name;
  std::string zipLeft;
  std::string zipRight;
};

// Record i (from 1) has feature id i. `withIds` false leaves "#ID#" out of the rows.
class StreetFeatureClass : public vemtest::FeatureClassDouble {
 public:
  StreetFeatureClass(const std::string& name, const std::vector<StreetRecord>& records, bool withIds = true)
      : FeatureClassDouble(CVemUString(name.c_str()), VemFeatureTypePoint, CVemUString("#SHAPE#"), fieldsOf(withIds)) {
    const int fieldCount = m_fields->getCount();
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

 private:
  ~StreetFeatureClass() override = default;
  static std::vector<VemRef<IVemObject>> fieldsOf(bool withIds) {
    const char* names[] = {"NAME", "ZIPL", "ZIPR", "#ID#"};
    std::vector<VemRef<IVemObject>> fields;
    for (int f = 0; f < (withIds ? 4 : 3); ++f)
      fields.emplace_back(new CVemFieldImpl(CVemUString(names[f]), 30L, static_cast<short>(0),
                                            f == 3 ? IVemField::TypeInteger : IVemField::TypeString));
    return fields;
  }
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
