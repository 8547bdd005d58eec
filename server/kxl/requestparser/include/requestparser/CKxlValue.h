// The typed value of one KXML attribute: the text as read and the value it gives
// as a boolean, string, integer, character, double, RGB colour or number pair.
#pragma once
#include <unicode/umachine.h>

#include <cstdint>
#include <memory>

#include "corekit/CFormatter.h"
#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "requestparser/requestparser_export.h"

enum KxlValueType : long {
  KXL_TYPE_INVALID = 0,  // absent, empty or unusable
  KXL_TYPE_BOOL = 1,
  KXL_TYPE_STRING = 2,
  KXL_TYPE_INT = 3,
  KXL_TYPE_CHAR = 4,
  KXL_TYPE_DOUBLE = 5,
  KXL_TYPE_COLOR = 6,
  KXL_TYPE_PAIR = 7,
};

class REQUESTPARSER_EXPORT CKxlValue {
 public:
  VEM_CLASS_ALLOCATOR

  // A value without formatter, which reads no text.
  CKxlValue();
  // Keeps a reference to `formatter` (null allowed).
  explicit CKxlValue(CFormatter* formatter);
  // A copy of type, value and text that shares `other`'s formatter.
  CKxlValue(const CKxlValue& other);
  // Copies type, value and text; the formatter stays this value's own.
  CKxlValue& operator=(const CKxlValue& other);
  ~CKxlValue();

  long getType() const { return m_type; }
  int isValid() const { return m_type != KXL_TYPE_INVALID ? 1 : 0; }
  // The text as read or set; an empty text when the value has none.
  const CVemUString& getString() const;
  // Integer: the number; double: truncated toward zero; character: its code;
  // string: the leading number of the text (0 when there is none); otherwise 0.
  long getLong() const;
  // Character and integer: the low 16 bits; otherwise 0.
  UChar getChar() const;
  // 1 or 0 for a boolean, the number of an integer.
  long getBool() const;
  // Integer, character code or double; otherwise 0.
  double getDouble() const;
  void getColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
  void getPair(double& x, double& y) const;
  void setDouble(double value);
  // The text; a double is first formatted again with `formatter` (null: the value's own).
  const CVemUString& getText(CFormatter* formatter);

  void setFormatter(CFormatter* formatter);
  CFormatter* getFormatter() const { return m_formatter.get(); }

  // Reads attribute text as `type` (a KxlValueType code); with `escape` the stored text
  // is XML-escaped. Text the type cannot use leaves the value invalid, and so does a text
  // there is no memory for. A null text, or a value without formatter, changes nothing.
  void setFromText(const UChar* text, long type, int escape);
  void setString(const CVemUString& text);
  void setNarrowString(const CVemString& text);
  void setChar(UChar ch);
  void setInt(long value);

  // String values only: every blank-separated name without a '.' gets "table." in front;
  // the names are joined again with single blanks.
  void qualifyNames(const CVemUString& tableName);
  // String values only: removes everything up to and including the last '.'.
  void stripQualifier();

  // Same type and the same value (texts of strings compared exactly); invalid values
  // are equal to each other.
  bool equals(const CKxlValue& other) const;

 private:
  // The text and the numbers of a value, made when the value is first given a text: most
  // attributes an element can have are absent from a request, and an unset value then costs
  // a few words.
  struct Data;
  // The data, its text with the value's formatter, made when missing; null when memory runs out.
  REQUESTPARSER_NO_EXPORT Data* ownData();
  REQUESTPARSER_NO_EXPORT static const Data& noData();
  // A number of the text through the formatter (which trims it); false when it does not
  // parse or is not finite.
  bool parseNumber(CVemUString& text, double& out) const;
  // The numbers last stored, each 0 when the data holds others or there is no data.
  REQUESTPARSER_NO_EXPORT long heldInteger() const;
  REQUESTPARSER_NO_EXPORT UChar heldCharacter() const;
  REQUESTPARSER_NO_EXPORT double heldX() const;  // a double, or the x of a pair
  REQUESTPARSER_NO_EXPORT double heldY() const;
  REQUESTPARSER_NO_EXPORT uint8_t heldColor(int index) const;
  REQUESTPARSER_NO_EXPORT void storeInteger(Data& data, long value);
  REQUESTPARSER_NO_EXPORT void readColor(Data& data);
  REQUESTPARSER_NO_EXPORT void readPair(Data& data);
  void formatNumber(double value);

  // Elements hold a value for every attribute they read, most of them never set: a value is
  // kept to these three words (no virtual table; the type code and the kind of numbers share one).
  VemRef<CFormatter> m_formatter;
  std::unique_ptr<Data> m_data;
  int32_t m_type = KXL_TYPE_INVALID;
  uint8_t m_held = 0;  // which of the data's numbers were stored last (Held in the source)
};
