// The words of where clauses: the grammar's own, the keywords that may not stand as names,
// and the functions a clause may call.
#pragma once
#include <unicode/umachine.h>

#include <cstdint>
#include <string>

namespace dataobjects {

// The word in upper case as a database compares keywords: every code point folded through
// lower and upper case (so that the long s, the dotless i and the Kelvin sign meet their
// ASCII letters); empty when the word holds anything that does not fold to ASCII.
std::string foldedWord(const UChar* text, int32_t length);

// Whether the folded word is a keyword of some database: it may not stand as a name, since a
// database would read it as part of a statement, an operator or a value of its own.
bool isReservedWord(const std::string& folded);

struct WhereFunction {
  const char* name;
  int minArguments;
  int maxArguments;  // -1: any number
};

// The index of the function with the folded name, or -1.
int findWhereFunction(const std::string& folded);
const WhereFunction& whereFunction(int index);

}  // namespace dataobjects
