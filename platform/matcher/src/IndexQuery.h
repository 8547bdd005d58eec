// Parsed expressions and their evaluation over the indexes of one file (the expression language,
// the threshold and the order of candidates are described in Matcher.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "IndexFileFormat.h"

namespace matcher {

struct QueryLimits {
  int keyLength;
  int maxTerms;
  int maxWords;
};

struct QueryTerm {
  size_t index;  // position in IndexFileContent::indexes
  std::string value;
  bool phonetic;
};

struct ParsedQuery {
  std::vector<QueryTerm> terms;
  double minScore = 1000;
};

// `value` cut to at most `length` bytes, never inside a UTF-8 sequence.
std::string cutToKeyLength(const std::string& value, int length);

// Parses `text` against the indexes of `content`; `ownIndex` is the index a plain text searches.
bool parseExpression(const std::string& text, const IndexFileContent& content, size_t ownIndex,
                     const QueryLimits& limits, float threshold, ParsedQuery& query);

// The feature ids that meet every term, in the order of the first term's matches.
std::vector<int32_t> runQuery(IndexFileContent& content, const ParsedQuery& query, const QueryLimits& limits);

// The edit distance of `a` and `b`, or `bound` + 1 as soon as it must exceed `bound`.
int boundedEditDistance(const std::string& a, const std::string& b, int bound);

}  // namespace matcher
