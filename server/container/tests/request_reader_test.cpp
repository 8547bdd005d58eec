// The request reader: byte reads, putting a byte back, and the text it works on in place.
#include <gtest/gtest.h>

#include <string>

#include "corekit/VemRef.h"
#include "requestbroker/VemRequestReader.h"

using requestbroker::VemRequestReader;

TEST(VemRequestReader, UngetChangesTheTextInPlaceAndIsIgnoredAtTheStart) {
  std::string text = "abc";
  VemRef<VemRequestReader> reader(new VemRequestReader());
  reader->setText(text.data());
  char c = 0;
  reader->ungetChar('z');
  EXPECT_EQ(std::string(reader->getRequestText()), "abc") << "position 0 changes nothing";
  ASSERT_EQ(reader->getChar(&c), 1);
  EXPECT_EQ(c, 'a');
  ASSERT_EQ(reader->getChar(&c), 1);
  EXPECT_EQ(c, 'b');
  reader->ungetChar('X');
  EXPECT_EQ(std::string(reader->getRequestText()), "aXc");
  ASSERT_EQ(reader->getChar(&c), 1);
  EXPECT_EQ(c, 'X');
  ASSERT_EQ(reader->getChar(&c), 1);
  EXPECT_EQ(c, 'c');
  c = '?';
  EXPECT_EQ(reader->getChar(&c), 0) << "the end answers 0 and stores the NUL";
  EXPECT_EQ(c, '\0');
  EXPECT_EQ(reader->getChar(&c), 0) << "and stays at the end";
  // The low byte of the value is what is stored.
  reader->ungetChar(0x100 + 'Q');
  EXPECT_EQ(std::string(reader->getRequestText()), "aXQ");
}

TEST(VemRequestReader, EmptyAndMissingTexts) {
  VemRef<VemRequestReader> reader(new VemRequestReader());
  char c = '?';
  EXPECT_EQ(reader->getChar(&c), 0) << "no text";
  EXPECT_EQ(c, '?') << "nothing stored without a text";
  EXPECT_EQ(reader->getRequestText(), nullptr);
  std::string empty;
  reader->setText(empty.data());
  EXPECT_EQ(reader->getChar(&c), 0);
  EXPECT_EQ(c, '\0');
  EXPECT_EQ(reader->isWideText(), 0);
  EXPECT_EQ(reader->isWholeText(), 1);
  EXPECT_EQ(reader->queryInterface(IID_IVemObject), nullptr);
  EXPECT_EQ(reader->clone(), nullptr);
}
