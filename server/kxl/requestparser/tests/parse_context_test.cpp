// The parse context: defaults, the separators a request version gives, fixed
// separators, and the map-units holder that every copy shares.
#include "KxlTestSupport.h"
#include "requestparser/CKxlParseContext.h"

TEST(ParseContext, Defaults) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  CKxlParseContext context(formatter.get());
  EXPECT_EQ(utf8(context.getVersion()), "1.0");
  EXPECT_EQ(context.getCoordSeparator(), u',');
  EXPECT_EQ(context.getTupleSeparator(), u',');
  EXPECT_EQ(context.areSeparatorsFixed(), 0);
  EXPECT_EQ(context.getDpi(), 96.0);
  ASSERT_NE(context.getMapUnits(), nullptr);
  EXPECT_EQ(context.getMapUnits()->getMapUnits(), 0);
  EXPECT_EQ(formatter->refCount(), 2);
  CFormatter* held = context.getFormatter();
  EXPECT_EQ(held, formatter.get());
  EXPECT_EQ(formatter->refCount(), 3);
  held->release();
}

TEST(ParseContext, VersionChoosesTheSeparators) {
  struct Case {
    const char16_t* version;
    long length;
    const char* storedVersion;
    UChar coord, tuple;
  } cases[] = {
      {u"1.1", -1, "1.1", u' ', u';'},   {u"1.0", -1, "1.0", u',', u','},   {u"", -1, "1.0", u',', u','},
      {nullptr, 0, "1.0", u',', u','},   {u"2.0", -1, "2.0", u' ', u';'},   {u"0.9", -1, "0.9", u',', u','},
      {u"1.10", -1, "1.10", u' ', u';'}, {u"1.05", -1, "1.05", u',', u','}, {u"1.1junk", 3, "1.1", u' ', u';'},
  };
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedVersion);
    CKxlParseContext context(formatter.get());
    // Start from the other pair, so that each case shows the change.
    context.setVersion(u"1.1", 3);
    if (c.coord == u' ') context.setVersion(u"1.0", 3);
    context.setVersion(c.version, c.length);
    EXPECT_EQ(utf8(context.getVersion()), c.storedVersion);
    EXPECT_EQ(context.getCoordSeparator(), c.coord);
    EXPECT_EQ(context.getTupleSeparator(), c.tuple);
  }
}

TEST(ParseContext, FixedSeparatorsSurviveALaterVersion) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  CKxlParseContext context(formatter.get());
  context.setSeparators(u';', u'|');
  EXPECT_EQ(context.areSeparatorsFixed(), 1);
  for (const char16_t* version : {u"1.1", u"1.0", u""}) {
    context.setVersion(version, -1);
    EXPECT_EQ(context.getCoordSeparator(), u';');
    EXPECT_EQ(context.getTupleSeparator(), u'|');
  }
  EXPECT_EQ(utf8(context.getVersion()), "1.0");
  context.setVersion(u"1.1", -1);
  EXPECT_EQ(utf8(context.getVersion()), "1.1");
  // Copies keep the fixed separators.
  CKxlParseContext copy(&context);
  copy.setVersion(u"1.0", -1);
  EXPECT_EQ(copy.getCoordSeparator(), u';');
}

TEST(ParseContext, CopiesShareTheMapUnitsButNothingElse) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  CKxlParseContext parser(formatter.get());
  parser.setVersion(u"1.1", -1);
  parser.setDpi(120);
  CKxlParseContext element(&parser);
  CKxlParseContext child(&element);
  EXPECT_EQ(utf8(child.getVersion()), "1.1");
  EXPECT_EQ(child.getTupleSeparator(), u';');
  EXPECT_EQ(child.getDpi(), 120);
  EXPECT_EQ(child.borrowFormatter(), formatter.get());

  // A MAPUNITS element read deep in the request sets the units every copy sees.
  child.getMapUnits()->setMapUnits(CVemUString("meters"));
  EXPECT_EQ(parser.getMapUnits()->getMapUnits(), 11);
  EXPECT_EQ(element.getMapUnits(), parser.getMapUnits());

  // Separators and resolution changed in one copy reach only the copies made after it.
  element.setCoordSeparator(u'/');
  element.setDpi(300);
  CKxlParseContext later(&element);
  EXPECT_EQ(parser.getCoordSeparator(), u' ');
  EXPECT_EQ(child.getCoordSeparator(), u' ');
  EXPECT_EQ(later.getCoordSeparator(), u'/');
  EXPECT_EQ(later.getDpi(), 300);
  EXPECT_EQ(child.getDpi(), 120);
}

TEST(ParseContext, ReferencesAreBalanced) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  CMapUnits* units = nullptr;
  {
    CKxlParseContext parser(formatter.get());
    units = parser.getMapUnits();
    units->addRef();
    CKxlParseContext copy(parser);
    CKxlParseContext assigned(static_cast<const CKxlParseContext*>(nullptr));
    assigned = copy;
    assigned = assigned;
    // The copies share one holder, which keeps one reference to each.
    EXPECT_EQ(units->refCount(), 2);
    EXPECT_EQ(formatter->refCount(), 2);
    EXPECT_EQ(assigned.getMapUnits(), units);
  }
  EXPECT_EQ(units->refCount(), 1);
  EXPECT_EQ(formatter->refCount(), 1);
  units->release();
}

// The copies share what they were made with; a change of the version or of the map-units
// holder in one of them reaches no other copy, made before or after.
TEST(ParseContext, AVersionOrUnitsHolderChangedInOneCopyStaysInIt) {
  VemRef<CFormatter> formatter = formatterFor("en", "US");
  CKxlParseContext parser(formatter.get());
  parser.setVersion(u"1.1", -1);
  CKxlParseContext first(&parser);
  parser.setVersion(u"1.0", -1);
  parser.renewMapUnits();
  CKxlParseContext second(&parser);
  first.setVersion(u"2.0", -1);
  CKxlParseContext third(&first);
  EXPECT_EQ(utf8(parser.getVersion()), "1.0");
  EXPECT_EQ(utf8(first.getVersion()), "2.0");
  EXPECT_EQ(utf8(second.getVersion()), "1.0");
  EXPECT_EQ(utf8(third.getVersion()), "2.0");
  EXPECT_NE(first.getMapUnits(), parser.getMapUnits());
  EXPECT_EQ(second.getMapUnits(), parser.getMapUnits());
  EXPECT_EQ(third.getMapUnits(), first.getMapUnits());
  third.getMapUnits()->setMapUnits(CVemUString("meters"));
  EXPECT_EQ(first.getMapUnits()->getMapUnits(), 11);
  EXPECT_EQ(second.getMapUnits()->getMapUnits(), 0);
  for (const CKxlParseContext* context : {&parser, &first, &second, &third})
    EXPECT_EQ(context->borrowFormatter(), formatter.get());
}

TEST(ParseContext, ANullContextGivesAnEmptyOne) {
  CKxlParseContext context(static_cast<const CKxlParseContext*>(nullptr));
  EXPECT_EQ(context.borrowFormatter(), nullptr);
  EXPECT_EQ(context.getFormatter(), nullptr);
  ASSERT_NE(context.getMapUnits(), nullptr);
  EXPECT_EQ(utf8(context.getVersion()), "1.0");
  EXPECT_EQ(context.getDpi(), 96.0);
}

TEST(MapUnits, NamesSetTheCode) {
  CMapUnits* units = new CMapUnits;
  EXPECT_EQ(units->getMapUnits(), 0);
  units->setMapUnits(CVemUString("DECIMAL_DEGREES"));
  EXPECT_EQ(units->getMapUnits(), 1);
  units->setMapUnits(CVemUString("furlongs"));
  EXPECT_EQ(units->getMapUnits(), 0);
  EXPECT_EQ(units->queryInterface(24), units);
  EXPECT_EQ(units->queryInterface(9000), nullptr);
  EXPECT_EQ(units->clone(), nullptr);
  EXPECT_EQ(units->refCount(), 2);
  units->release();
  units->release();
}
