// Fields, field/dataset/workspace collections, rows and features: lookups, copies,
// the reference rules and the interface ids each answers.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemDatasetCollectionImpl.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/CVemWorkspaceCollectionImpl.h"
#include "geomkit/CVemMultiPointImpl.h"

namespace {

// Which of `ids` the object answers, each answer released again.
std::vector<long> answered(IVemObject* object, std::initializer_list<long> ids) {
  std::vector<long> out;
  for (long id : ids) {
    void* p = object->queryInterface(id);
    if (!p) continue;
    out.push_back(id);
    object->release();
  }
  return out;
}

const std::initializer_list<long> kIds = {IID_IVemCursor,
                                          IID_IVemData,
                                          IID_IVemDataset,
                                          IID_IVemDatasetCollection,
                                          IID_IVemFeature,
                                          IID_IVemField,
                                          IID_IVemFieldCollection,
                                          IID_IVemObject,
                                          IID_IVemRow,
                                          IID_IVemWorkspaceCollection};

// A field collection of NAME (text) and POP (integer) and a row over values "Oslo" and 700000.
struct RowFixture {
  RowFixture() {
    IVemObject* fields[2] = {new CVemFieldImpl(CVemUString("NAME"), static_cast<unsigned char>(40),
                                               static_cast<unsigned char>(0), IVemField::TypeString),
                             new CVemFieldImpl(CVemUString("POP"), static_cast<unsigned char>(10),
                                               static_cast<unsigned char>(0), IVemField::TypeInteger)};
    fieldCollection = VemRef<CVemFieldCollectionImpl>(new CVemFieldCollectionImpl(fields, 2));
    fields[0]->release();
    fields[1]->release();
    values = VemRef<CVemVariantCollection>(new CVemVariantCollection(2));
    name = VemRef<CVemVariant>(new CVemVariant(CVemUString("Oslo")));
    pop = VemRef<CVemVariant>(new CVemVariant(700000L));
    values->set(0, name.get());
    values->set(1, pop.get());
    row = VemRef<CVemRowImpl>(new CVemRowImpl(*fieldCollection, *values));
  }
  VemRef<CVemFieldCollectionImpl> fieldCollection;
  VemRef<CVemVariantCollection> values;
  VemRef<CVemVariant> name, pop;
  VemRef<CVemRowImpl> row;
};

}  // namespace

TEST(FieldTest, ConstructorsAndSetters) {
  VemRef<CVemFieldImpl> aliased(new CVemFieldImpl(CVemUString("POP"), static_cast<unsigned char>(12),
                                                  static_cast<unsigned char>(2), IVemField::TypeDouble,
                                                  CVemUString("Population")));
  EXPECT_EQ("POP", utf8(aliased->getName()));
  EXPECT_EQ(12, aliased->getDisplaySize());
  EXPECT_EQ(2, aliased->getPrecision());
  EXPECT_EQ(IVemField::TypeDouble, aliased->getType());
  EXPECT_EQ("Population", utf8(aliased->getAlias()));

  // The long-size form keeps the low 16 bits of the size and 8 of the precision.
  VemRef<CVemFieldImpl> wide(
      new CVemFieldImpl(CVemUString("W"), 70000L, static_cast<short>(300), IVemField::TypeString));
  EXPECT_EQ(4464, wide->getDisplaySize());
  EXPECT_EQ(44, wide->getPrecision());
  EXPECT_EQ("", utf8(wide->getAlias()));

  // Size and precision widen without sign.
  VemRef<CVemFieldImpl> big(new CVemFieldImpl(CVemUString("B"), static_cast<unsigned char>(250),
                                              static_cast<unsigned char>(200), IVemField::TypeDouble));
  EXPECT_EQ(250, big->getDisplaySize());
  EXPECT_EQ(200, big->getPrecision());
}

TEST(FieldTest, SetKeepsEveryTypeCodeIntact) {
  struct Case {
    const char* name;
    IVemField::Type type;
  } cases[] = {
      {"integer", IVemField::TypeInteger},
      {"small integer", IVemField::TypeSmallInteger},
      {"float", IVemField::TypeFloat},
      {"double", IVemField::TypeDouble},
      {"string", IVemField::TypeString},
      {"date", IVemField::TypeDate},
      {"logical", IVemField::TypeLogical},
      {"shape", IVemField::TypeShape},
      {"record id", IVemField::TypeRecordId},
      {"other", IVemField::TypeOther},
      {"source code 13", static_cast<IVemField::Type>(13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemFieldImpl> field(new CVemFieldImpl());
    CVemUString name("#SHAPE#"), alias("Shape");
    field->set(static_cast<unsigned char>(c.type), 3, 600, name, alias);
    EXPECT_EQ(c.type, field->getType());
    EXPECT_EQ(3, field->getPrecision());
    EXPECT_EQ(600, field->getDisplaySize());
    EXPECT_EQ("#SHAPE#", utf8(field->getName()));
    EXPECT_EQ("Shape", utf8(field->getAlias()));
  }
}

TEST(FieldTest, CopiesAndInterfaces) {
  VemRef<CVemFieldImpl> field(new CVemFieldImpl(CVemUString("A"), static_cast<unsigned char>(1),
                                                static_cast<unsigned char>(0), IVemField::TypeLogical,
                                                CVemUString("Flag")));
  VemRef<IVemObject> copy(field->clone());
  IVemField* copied = static_cast<CVemFieldImpl*>(copy.get());
  EXPECT_NE(static_cast<IVemObject*>(field.get()), copy.get());
  EXPECT_EQ("Flag", utf8(copied->getAlias()));
  EXPECT_EQ(IVemField::TypeLogical, copied->getType());
  EXPECT_EQ((std::vector<long>{IID_IVemField, IID_IVemObject}), answered(field.get(), kIds));
}

TEST(FieldCollectionTest, FindIgnoresCaseAndSkipsEmptyEntries) {
  VemRef<CVemFieldCollectionImpl> fields(new CVemFieldCollectionImpl(3));
  EXPECT_EQ(3, fields->getCount());
  VemRef<CVemFieldImpl> name(new CVemFieldImpl(CVemUString("NAME"), static_cast<unsigned char>(40),
                                               static_cast<unsigned char>(0), IVemField::TypeString));
  fields->set(2, name.get());
  EXPECT_EQ(2, fields->find(CVemUString("name")));
  EXPECT_EQ(-1, fields->find(CVemUString("NAM")));
  EXPECT_EQ(nullptr, fields->get(0));
  EXPECT_EQ(nullptr, fields->get(3));
  EXPECT_EQ(2, name->refCount());  // every field taken for a test was given back

  VemRef<IVemField> byName(fields->get(CVemUString("Name")));
  EXPECT_EQ(static_cast<IVemField*>(name.get()), byName.get());
  EXPECT_EQ(nullptr, fields->get(CVemUString("POP")));

  // An entry that is not a field is not handed out as one.
  TestObject::Counters counters;
  VemRef<TestObject> stranger(new TestObject(counters, 1));
  fields->set(0, stranger.get());
  EXPECT_EQ(nullptr, fields->get(0));
  EXPECT_EQ(2, fields->find(CVemUString("NAME")));
  EXPECT_EQ((std::vector<long>{IID_IVemFieldCollection, IID_IVemObject}), answered(fields.get(), kIds));
}

TEST(FieldCollectionTest, CopiesCloneEveryField) {
  RowFixture f;
  VemRef<IVemObject> copy(f.fieldCollection->clone());
  IVemFieldCollection* copied = static_cast<CVemFieldCollectionImpl*>(copy.get());
  ASSERT_EQ(2, copied->getCount());
  VemRef<IVemField> original(f.fieldCollection->get(1)), cloned(copied->get(1));
  EXPECT_NE(original.get(), cloned.get());
  EXPECT_EQ("POP", utf8(cloned->getName()));
}

TEST(RowTest, FieldsValuesAndDescriptions) {
  RowFixture f;
  IVemRow* row = f.row.get();
  EXPECT_EQ(2, row->getFieldCount());
  EXPECT_EQ(1, row->find(CVemUString("pop")));
  EXPECT_EQ(-1, row->find(CVemUString("AREA")));
  VemRef<IVemField> field(row->getField(0));
  EXPECT_EQ("NAME", utf8(field->getName()));
  EXPECT_EQ(nullptr, row->getField(2));
  VemRef<CVemVariant> value(row->getValue(1));
  EXPECT_EQ(f.pop.get(), value.get());
  EXPECT_EQ(nullptr, row->getValue(2));
  EXPECT_EQ(nullptr, row->getValue(-1));
  EXPECT_EQ("", utf8(row->getValueDescription(0)));
  EXPECT_EQ("", utf8(row->getValueDescription(5)));
  EXPECT_EQ((std::vector<long>{IID_IVemData, IID_IVemObject, IID_IVemRow}), answered(row, kIds));
}

TEST(RowTest, GivenDescriptionsAreCopied) {
  RowFixture f;
  CVemUStringArray descriptions;
  descriptions.add(CVemUString("capital"));
  descriptions.add(CVemUString("estimate"));
  VemRef<CVemRowImpl> row(new CVemRowImpl(*f.fieldCollection, *f.values, descriptions));
  descriptions.clear();
  EXPECT_EQ("estimate", utf8(row->getValueDescription(1)));
}

TEST(RowTest, MissingValueIsNull) {
  RowFixture f;
  f.values->set(0, nullptr);
  EXPECT_EQ(nullptr, f.row->getValue(0));
}

TEST(RowTest, CloneHasNewFieldsAndTheSameValues) {
  RowFixture f;
  VemRef<IVemObject> copy(f.row->clone());
  IVemRow* copied = static_cast<CVemRowImpl*>(copy.get());
  VemRef<IVemField> originalField(f.row->getField(0)), copiedField(copied->getField(0));
  EXPECT_NE(originalField.get(), copiedField.get());
  EXPECT_EQ("NAME", utf8(copiedField->getName()));
  VemRef<CVemVariant> originalValue(f.row->getValue(0)), copiedValue(copied->getValue(0));
  EXPECT_EQ(originalValue.get(), copiedValue.get());
}

TEST(RowTest, ReleasesWhatItHolds) {
  RowFixture f;
  EXPECT_EQ(2, f.fieldCollection->refCount());
  EXPECT_EQ(2, f.values->refCount());
  f.row = VemRef<CVemRowImpl>();
  EXPECT_EQ(1, f.fieldCollection->refCount());
  EXPECT_EQ(1, f.values->refCount());
}

TEST(FeatureTest, WithoutRowAnswersEmpty) {
  VemRef<CVemFeatureImpl> feature(new CVemFeatureImpl());
  EXPECT_EQ(0, feature->getFieldCount());
  EXPECT_EQ(-1, feature->find(CVemUString("NAME")));
  EXPECT_EQ(nullptr, feature->getField(0));
  EXPECT_EQ(nullptr, feature->getValue(0));
  EXPECT_EQ("", utf8(feature->getValueDescription(0)));
  EXPECT_EQ(nullptr, feature->getGeometry());
  EXPECT_EQ((std::vector<long>{IID_IVemData, IID_IVemFeature, IID_IVemObject, IID_IVemRow}),
            answered(feature.get(), kIds));
}

TEST(FeatureTest, ForwardsToItsRowAndHandsOutItsGeometry) {
  RowFixture f;
  CVemMultiPointImpl* points = new CVemMultiPointImpl();
  VemRef<CVemFeatureImpl> feature(new CVemFeatureImpl(f.row.get(), points));
  EXPECT_EQ(2, points->refCount());
  EXPECT_EQ(1, feature->find(CVemUString("POP")));
  EXPECT_EQ(2, feature->getFieldCount());
  VemRef<CVemVariant> value(feature->getValue(0));
  EXPECT_EQ("Oslo", utf8(value->toString()));
  VemRef<IVemFeatureGeometry> geometry(feature->getGeometry());
  EXPECT_EQ(static_cast<IVemFeatureGeometry*>(points), geometry.get());
  geometry = VemRef<IVemFeatureGeometry>();

  // A clone shares row and geometry: a value changed through the row shows in both.
  VemRef<IVemObject> copy(feature->clone());
  IVemFeature* copied = static_cast<CVemFeatureImpl*>(copy.get());
  EXPECT_EQ(3, points->refCount());
  *f.name = CVemUString("Bergen");
  VemRef<CVemVariant> seen(copied->getValue(0));
  EXPECT_EQ("Bergen", utf8(seen->toString()));

  // Replacing the geometry releases the old one; null is ignored.
  CVemMultiPointImpl* other = new CVemMultiPointImpl();
  feature->set(static_cast<IVemFeatureGeometry*>(other));
  EXPECT_EQ(2, points->refCount());
  EXPECT_EQ(2, other->refCount());
  feature->set(static_cast<IVemFeatureGeometry*>(nullptr));
  feature->set(static_cast<IVemFeatureGeometry*>(other));  // the geometry already held
  EXPECT_EQ(2, other->refCount());
  copy = VemRef<IVemObject>();
  feature = VemRef<CVemFeatureImpl>();
  EXPECT_EQ(1, points->refCount());
  EXPECT_EQ(1, other->refCount());
  points->release();
  other->release();
}

TEST(FeatureTest, EmptyFeatureGetsRowAndShapeSetLater) {
  RowFixture f;
  VemRef<CVemFeatureImpl> feature(new CVemFeatureImpl());
  feature->set(static_cast<IVemRow*>(f.row.get()));
  feature->set(static_cast<IVemRow*>(f.row.get()));  // the row already held
  EXPECT_EQ(2, f.row->refCount());
  EXPECT_EQ(2, feature->getFieldCount());
  CVemMultiPointImpl* points = new CVemMultiPointImpl();
  feature->set(static_cast<IVemFeatureGeometry*>(points));
  VemRef<IVemFeatureGeometry> geometry(feature->getGeometry());
  EXPECT_EQ(static_cast<IVemFeatureGeometry*>(points), geometry.get());
  points->release();
}

TEST(DatasetCollectionTest, LookupByIndexAndNameIgnoringCase) {
  VemRef<CVemDatasetCollectionImpl> datasets(new CVemDatasetCollectionImpl(0));
  VemRef<TestDataset> rivers(new TestDataset("Rivers")), roads(new TestDataset("Roads"));
  datasets->add(rivers.get());
  datasets->add(nullptr);
  datasets->add(roads.get());
  EXPECT_EQ(3, datasets->getCount());
  VemRef<IVemDataset> found(datasets->get(CVemUString("ROADS")));
  EXPECT_EQ(static_cast<IVemDataset*>(roads.get()), found.get());
  EXPECT_EQ(nullptr, datasets->get(CVemUString("Lakes")));
  EXPECT_EQ(nullptr, datasets->get(1));
  EXPECT_EQ(3, roads->refCount());

  VemRef<IVemObject> copy(datasets->clone());
  VemRef<IVemDataset> copiedRivers(static_cast<CVemDatasetCollectionImpl*>(copy.get())->get(0));
  EXPECT_NE(static_cast<IVemDataset*>(rivers.get()), copiedRivers.get());
  EXPECT_EQ("Rivers", utf8(copiedRivers->getName()));
  EXPECT_EQ((std::vector<long>{IID_IVemDatasetCollection, IID_IVemObject}), answered(datasets.get(), kIds));
}

TEST(WorkspaceCollectionTest, StartsWithOneEmptyEntryAndFindsExactNames) {
  VemRef<CVemWorkspaceCollectionImpl> workspaces(new CVemWorkspaceCollectionImpl());
  EXPECT_EQ(1, workspaces->getCount());
  EXPECT_EQ(nullptr, workspaces->get(0));
  EXPECT_EQ(nullptr, workspaces->find(CVemUString("")));

  VemRef<TestWorkspace> shapes(new TestWorkspace("Shapes"));
  workspaces->add(*shapes);
  EXPECT_EQ(2, workspaces->getCount());
  EXPECT_EQ(2, shapes->refCount());
  VemRef<IVemWorkspace> first(workspaces->get(1));
  EXPECT_EQ(static_cast<IVemWorkspace*>(shapes.get()), first.get());

  VemRef<IVemWorkspace> found(workspaces->find(CVemUString("Shapes")));
  EXPECT_EQ(static_cast<IVemWorkspace*>(shapes.get()), found.get());
  EXPECT_EQ(nullptr, workspaces->find(CVemUString("shapes")));  // case counts

  EXPECT_EQ(0, VemRef<CVemWorkspaceCollectionImpl>(new CVemWorkspaceCollectionImpl(0))->getCount());
  EXPECT_EQ((std::vector<long>{IID_IVemObject, IID_IVemWorkspaceCollection}), answered(workspaces.get(), kIds));
}
