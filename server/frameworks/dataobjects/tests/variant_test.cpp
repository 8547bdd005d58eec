// Typed values: the printf and locale text forms of every kind, booleans through the
// message bundle, raw typed accessors, copies that share or duplicate by kind, byte
// blocks, and the empty value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "DataTestSupport.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemDate.h"
#include "dataobjects/CVemVariant.h"
#include "geomkit/CVemMultiPointImpl.h"

namespace {

using Variant = VemRef<CVemVariant>;

Variant make(CVemVariant* v) { return Variant(v); }

// The text and date conversions, as a caller writes them.
CVemUString textOf(const CVemVariant& v) {
  CVemUString text = v;
  return text;
}

CVemDate dateOf(const CVemVariant& v) {
  CVemDate date = v;
  return date;
}

}  // namespace

TEST(VariantTest, PlainTextFormOfEveryKind) {
  TestObject::Counters counters;
  struct Case {
    const char* name;
    std::function<CVemVariant*()> make;
    const char* expected;
  } cases[] = {
      {"empty", [] { return new CVemVariant(); }, ""},
      {"text", [] { return new CVemVariant("abc"); }, "abc"},
      {"short", [] { return new CVemVariant(static_cast<short>(-7)); }, "             -7"},
      {"long", [] { return new CVemVariant(123456L); }, "         123456"},
      {"64-bit integer has no field width", [] { return new CVemVariant(9007199254740993LL); }, "9007199254740993"},
      {"constructed double has five digits", [] { return new CVemVariant(3.25); }, "        3.25000"},
      {"assigned double has none",
       [] {
         CVemVariant* v = new CVemVariant();
         *v = 3.25;
         return v;
       },
       "              3"},
      {"assigned double given a precision",
       [] {
         CVemVariant* v = new CVemVariant();
         *v = 3.25;
         v->setPrecision(2);
         return v;
       },
       "        3.25000"},
      {"constructed double with precision 0",
       [] {
         CVemVariant* v = new CVemVariant(3.75);
         v->setPrecision(0);
         return v;
       },
       "              4"},
      {"constructed float", [] { return new CVemVariant(2.5f); }, "        2.50000"},
      {"assigned float",
       [] {
         CVemVariant* v = new CVemVariant();
         *v = 2.75f;
         return v;
       },
       "              3"},
      {"blob", [] { return new CVemVariant("xyz", 3L); }, "[BLOB]"},
      {"geometry",
       [] {
         CVemMultiPointImpl* points = new CVemMultiPointImpl();
         CVemVariant* v = new CVemVariant(static_cast<IVemFeatureGeometry*>(points));
         points->release();
         return v;
       },
       "[Geometry]"},
      {"object",
       [&counters] {
         TestObject* o = new TestObject(counters, 1);
         CVemVariant* v = new CVemVariant(static_cast<IVemObject*>(o));
         o->release();
         return v;
       },
       ""},
      {"date is its milliseconds", [] { return new CVemVariant(CVemDate(1970, 1, 1, 0, 0, 1)); }, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant v = make(c.make());
    EXPECT_EQ(c.expected, utf8(v->toString()));
  }
  EXPECT_EQ(0, counters.alive);
}

TEST(VariantTest, LocaleTextForms) {
  const icu::Locale english("en", "US"), german("de", "DE");
  struct Case {
    const char* name;
    std::function<CVemVariant*()> make;
    const icu::Locale* locale;
    const char* expected;
  } cases[] = {
      {"double precision 2, no grouping",
       [] {
         CVemVariant* v = new CVemVariant(1234567.891);
         v->setPrecision(2);
         return v;
       },
       &english, "1234567.89"},
      {"German decimal comma",
       [] {
         CVemVariant* v = new CVemVariant(1234567.891);
         v->setPrecision(2);
         return v;
       },
       &german, "1234567,89"},
      {"constructed double keeps its digits", [] { return new CVemVariant(3.25); }, &english, "3.25"},
      {"assigned double rounds to an integer",
       [] {
         CVemVariant* v = new CVemVariant();
         *v = 3.25;
         return v;
       },
       &english, "3"},
      {"float", [] { return new CVemVariant(0.5f); }, &german, "0,5"},
      {"short", [] { return new CVemVariant(static_cast<short>(-7)); }, &english, "-7"},
      {"long without grouping", [] { return new CVemVariant(1234567L); }, &german, "1234567"},
      {"64-bit integer keeps every digit", [] { return new CVemVariant(9007199254740993LL); }, &english,
       "9007199254740993"},
      {"text as it is", [] { return new CVemVariant("1234.5"); }, &german, "1234.5"},
      {"blob as plain", [] { return new CVemVariant("xyz", 3L); }, &german, "[BLOB]"},
      {"empty", [] { return new CVemVariant(); }, &german, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant v = make(c.make());
    EXPECT_EQ(c.expected, utf8(v->toString(*c.locale)));
  }
}

TEST(VariantTest, LocaleDateIsMediumDateAndTimeInGmt) {
  Variant v = make(new CVemVariant(CVemDate(2003, 1, 31, 15, 30, 5)));
  std::string german = utf8(v->toString(icu::Locale("de", "DE")));
  EXPECT_NE(std::string::npos, german.find("31.01.2003")) << german;
  EXPECT_NE(std::string::npos, german.find("15:30:05")) << german;
}

TEST(VariantTest, BooleansWithoutSinkUseTheFallbackWords) {
  ASSERT_EQ(nullptr, VemFrameworksSink());
  EXPECT_EQ("true", utf8(make(new CVemVariant(1))->toString()));
  EXPECT_EQ("false", utf8(make(new CVemVariant(0))->toString()));
  // Any non-zero value is true.
  EXPECT_EQ("true", utf8(make(new CVemVariant(-3))->toString()));
}

TEST(VariantTest, BooleansThroughTheMessageBundle) {
  struct Case {
    const char* name;
    const char* language;
    const char* country;
    const char* yes;
    const char* no;
  } cases[] = {
      {"root texts", "en", "US", "TRUE", "FALSE"},
      {"German texts", "de", "DE", "WAHR", "FALSCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithRecordingSink sink(icu::Locale(c.language, c.country));
    EXPECT_EQ(c.yes, utf8(make(new CVemVariant(1))->toString()));
    EXPECT_EQ(c.no, utf8(make(new CVemVariant(0))->toString()));
    // The locale form of a boolean is its plain form.
    EXPECT_EQ(c.yes, utf8(make(new CVemVariant(1))->toString(icu::Locale("en"))));
  }
}

TEST(VariantTest, BooleansFallBackWhenTheSinkHandsBackTheKey) {
  // A sink that cannot find the key gives the key itself, as the container's does.
  WithRecordingSink sink;
  EXPECT_EQ("true", utf8(make(new CVemVariant(1))->toString()));
  EXPECT_EQ("false", utf8(make(new CVemVariant(0))->toString()));
}

TEST(VariantTest, TypesAndRawAccessors) {
  EXPECT_EQ(CVemVariant::TypeEmpty, make(new CVemVariant())->type());
  EXPECT_EQ(CVemVariant::TypeText, make(new CVemVariant(CVemUString("x")))->type());
  EXPECT_EQ(CVemVariant::TypeBoolean, make(new CVemVariant(7))->type());

  Variant v = make(new CVemVariant(static_cast<short>(-7)));
  EXPECT_EQ(-7, static_cast<short>(*v));
  *v = 70000L;
  EXPECT_EQ(CVemVariant::TypeLong, v->type());
  EXPECT_EQ(70000L, static_cast<long>(*v));
  EXPECT_EQ(70000, static_cast<int>(*v));
  *v = -5000000000LL;
  EXPECT_EQ(CVemVariant::TypeInt64, v->type());
  EXPECT_EQ(-5000000000LL, static_cast<long long>(*v));
  *v = 1.5f;
  EXPECT_EQ(CVemVariant::TypeFloat, v->type());
  EXPECT_EQ(1.5f, static_cast<float>(*v));
  *v = 2.25;
  EXPECT_EQ(CVemVariant::TypeDouble, v->type());
  EXPECT_EQ(2.25, static_cast<double>(*v));
  *v = 1;
  EXPECT_EQ(CVemVariant::TypeBoolean, v->type());
  EXPECT_EQ(1, static_cast<int>(*v));
  EXPECT_EQ(1L, static_cast<long>(*v));

  // Text and date come out as copies for their own kind only.
  EXPECT_EQ("", utf8(textOf(*v)));
  EXPECT_EQ(0.0, dateOf(*v).getTime());
  *v = CVemUString("Main Street");
  EXPECT_EQ(CVemVariant::TypeText, v->type());
  EXPECT_EQ("Main Street", utf8(textOf(*v)));
  *v = CVemDate(2003, 1, 31);
  EXPECT_EQ(CVemVariant::TypeDate, v->type());
  EXPECT_EQ(1043971200000.0, dateOf(*v).getTime());
}

TEST(VariantTest, SelfAssignmentChangesNothing) {
  struct Case {
    const char* name;
    std::function<CVemVariant*()> make;
    const char* expected;
  } cases[] = {
      {"text", [] { return new CVemVariant(CVemUString("kept")); }, "kept"},
      {"blob", [] { return new CVemVariant("xyz", 3L); }, "[BLOB]"},
      {"date", [] { return new CVemVariant(CVemDate(1970, 1, 1, 0, 0, 2)); }, "2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant v = make(c.make());
    CVemVariant& same = *v;
    *v = same;
    EXPECT_EQ(c.expected, utf8(v->toString()));
  }
}

TEST(VariantTest, CopiesDuplicateOwnedValuesAndShareReferencedOnes) {
  Variant big = make(new CVemVariant(-9007199254740993LL));
  Variant byCopy = make(new CVemVariant(*big));
  EXPECT_EQ(-9007199254740993LL, static_cast<long long>(*byCopy));
  Variant byAssign = make(new CVemVariant());
  *byAssign = *big;
  EXPECT_EQ(-9007199254740993LL, static_cast<long long>(*byAssign));

  Variant text = make(new CVemVariant(CVemUString("first")));
  Variant textCopy = make(static_cast<CVemVariant*>(text->clone()));
  *text = CVemUString("second");
  EXPECT_EQ("first", utf8(textCopy->toString()));

  Variant precise = make(new CVemVariant(3.25));
  Variant preciseCopy = make(new CVemVariant());
  *preciseCopy = *precise;
  EXPECT_EQ("        3.25000", utf8(preciseCopy->toString()));

  CVemMultiPointImpl* points = new CVemMultiPointImpl();
  {
    Variant shape = make(new CVemVariant(static_cast<IVemFeatureGeometry*>(points)));
    EXPECT_EQ(2, points->refCount());
    Variant shapeCopy = make(static_cast<CVemVariant*>(shape->clone()));
    EXPECT_EQ(3, points->refCount());
    *shapeCopy = 5L;  // assigning releases the shared geometry
    EXPECT_EQ(2, points->refCount());
  }
  EXPECT_EQ(1, points->refCount());
  points->release();

  TestObject::Counters counters;
  TestObject* object = new TestObject(counters, 1);
  {
    Variant held = make(new CVemVariant(static_cast<IVemObject*>(object)));
    Variant heldCopy = make(new CVemVariant(*held));
    EXPECT_EQ(3, object->refCount());
    EXPECT_EQ(0, counters.clones);
  }
  EXPECT_EQ(1, object->refCount());
  object->release();
  EXPECT_EQ(0, counters.alive);
}

TEST(VariantTest, ByteBlocks) {
  const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Variant block = make(new CVemVariant());
  block->setBlobValue(bytes, 10);
  EXPECT_EQ(CVemVariant::TypeBlob, block->type());
  long length = 0;
  void* stored = block->getBlobValue(length);
  EXPECT_EQ(10, length);
  ASSERT_NE(nullptr, stored);
  EXPECT_NE(static_cast<const void*>(bytes), stored);
  EXPECT_EQ(0, std::memcmp(bytes, stored, 10));

  Variant copy = make(static_cast<CVemVariant*>(block->clone()));
  long copyLength = 0;
  void* copied = copy->getBlobValue(copyLength);
  EXPECT_EQ(10, copyLength);
  EXPECT_NE(stored, copied);
  EXPECT_EQ(0, std::memcmp(bytes, copied, 10));
  static_cast<unsigned char*>(stored)[0] = 99;
  EXPECT_EQ(0, static_cast<unsigned char*>(copied)[0]);

  struct Case {
    const char* name;
    const void* bytes;
    long length;
  } empties[] = {{"zero length", bytes, 0}, {"negative length", bytes, -5}, {"no bytes", nullptr, 4}};
  for (const Case& c : empties) {
    SCOPED_TRACE(c.name);
    block->setBlobValue(c.bytes, c.length);
    long n = -1;
    EXPECT_EQ(nullptr, block->getBlobValue(n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(CVemVariant::TypeBlob, block->type());
    Variant constructed = make(new CVemVariant(c.bytes, c.length));
    EXPECT_EQ(nullptr, constructed->getBlobValue(n));
    EXPECT_EQ(0, n);
  }
}

TEST(VariantTest, ByteBlockSetFromItsOwnBytes) {
  // Taking a part of the block it holds (a header stripped, say) must copy the bytes before
  // the old block goes.
  unsigned char bytes[64];
  for (int i = 0; i < 64; ++i) bytes[i] = static_cast<unsigned char>(100 + i);
  struct Case {
    const char* name;
    long from;
    long length;
  } cases[] = {{"the whole block", 0, 64}, {"its tail", 16, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant block = make(new CVemVariant(bytes, 64));
    long length = 0;
    const unsigned char* own = static_cast<const unsigned char*>(block->getBlobValue(length));
    ASSERT_NE(nullptr, own);
    block->setBlobValue(own + c.from, c.length);
    const void* stored = block->getBlobValue(length);
    EXPECT_EQ(c.length, length);
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(0, std::memcmp(bytes + c.from, stored, static_cast<size_t>(c.length)));
  }
}

TEST(VariantTest, AnswersOnlyTheObjectInterface) {
  Variant v = make(new CVemVariant(1.0));
  void* self = v->queryInterface(IID_IVemObject);
  EXPECT_EQ(static_cast<IVemObject*>(v.get()), self);
  EXPECT_EQ(2, v->refCount());
  v->release();
  EXPECT_EQ(nullptr, v->queryInterface(IID_IVemData));
  EXPECT_EQ(1, v->refCount());
}
