// Parsing expressions and finding their candidates in the sorted keys of the named indexes.
#include "IndexQuery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "matcher/Matcher.h"

namespace matcher {

namespace {

constexpr size_t kMaxExpressionLength = 4096;
constexpr int kLongestKey = 255;

bool isBlank(char c) { return c == ' '; }
// Index names of terms: any bytes but blanks and the signs of the term form.
bool isNameChar(char c) { return c != ' ' && c != '=' && c != '"' && c != '&' && c != '?'; }

std::string trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// A value as a term holds it: trimmed and cut; false when nothing is left.
bool termValue(const std::string& raw, int keyLength, std::string& value) {
  value = cutToKeyLength(trimmed(raw), keyLength);
  return !value.empty();
}

bool parseTerms(const std::string& text, const IndexFileContent& content, const QueryLimits& limits,
                std::vector<QueryTerm>& terms) {
  size_t at = 0;
  auto skipBlanks = [&] {
    while (at < text.size() && isBlank(text[at])) ++at;
  };
  for (;;) {
    skipBlanks();
    const size_t nameStart = at;
    while (at < text.size() && isNameChar(text[at])) ++at;
    if (at == nameStart) return false;
    const std::string name = text.substr(nameStart, at - nameStart);
    skipBlanks();
    if (at >= text.size() || text[at] != '=') return false;
    ++at;
    skipBlanks();
    if (at >= text.size() || text[at] != '"') return false;
    const size_t close = text.find('"', at + 1);
    if (close == std::string::npos) return false;
    QueryTerm term{0, std::string(), false};
    if (!termValue(text.substr(at + 1, close - at - 1), limits.keyLength, term.value)) return false;
    at = close + 1;
    skipBlanks();
    if (at < text.size() && text[at] == '?') {
      term.phonetic = true;
      ++at;
      skipBlanks();
    }
    size_t found = content.indexes.size();
    for (size_t i = 0; i < content.indexes.size(); ++i)
      if (sameNameIgnoringCase(content.indexes[i].name, name)) found = i;
    if (found == content.indexes.size()) return false;
    term.index = found;
    if (static_cast<int>(terms.size()) >= limits.maxTerms) return false;
    terms.push_back(std::move(term));
    if (at == text.size()) return true;
    if (text[at] != '&') return false;
    ++at;
  }
}

struct Candidate {
  double score;
  uint32_t position;
};

double spellingScore(int distance, size_t longer) {
  return longer == 0 ? 1000.0 : 1000.0 * (1.0 - static_cast<double>(distance) / static_cast<double>(longer));
}

// The largest distance a key of `keyLength` may have from `value` and still reach `minScore`.
int allowedDistance(size_t valueLength, size_t keyLength, double minScore) {
  const double longer = static_cast<double>(std::max(valueLength, keyLength));
  return static_cast<int>(std::floor((1000.0 - minScore) * longer / 1000.0 + 1e-9));
}

// The ids of one term's matches, best first.
std::vector<int32_t> termMatches(NamedIndex& index, const QueryTerm& term, double minScore, int maxWords) {
  index.ensureSorted();
  const std::vector<KeyEntry>& keys = index.keys;
  std::vector<Candidate> found;
  auto byKey = [](const KeyEntry& entry, const std::string& value) { return entry.key < value; };
  const auto exact = std::lower_bound(keys.begin(), keys.end(), term.value, byKey);
  for (auto it = exact; it != keys.end() && it->key == term.value; ++it)
    found.push_back({1000.0, static_cast<uint32_t>(it - keys.begin())});

  if (minScore < 1000.0) {
    // Keys that begin with the value's first byte form one run of the sorted keys.
    const std::string first(1, term.value[0]);
    const auto begin = std::lower_bound(keys.begin(), keys.end(), first, byKey);
    auto end = keys.end();
    if (static_cast<unsigned char>(term.value[0]) < 0xFF) {
      const std::string next(1, static_cast<char>(term.value[0] + 1));
      end = std::lower_bound(begin, keys.end(), next, byKey);
    }
    for (auto it = begin; it != end; ++it) {
      if (it->key == term.value) continue;
      const int bound = allowedDistance(term.value.size(), it->key.size(), minScore);
      const size_t lengthGap =
          it->key.size() > term.value.size() ? it->key.size() - term.value.size() : term.value.size() - it->key.size();
      if (bound < 1 || lengthGap > static_cast<size_t>(bound)) continue;
      const int distance = boundedEditDistance(term.value, it->key, bound);
      if (distance <= bound)
        found.push_back({spellingScore(distance, std::max(term.value.size(), it->key.size())),
                         static_cast<uint32_t>(it - keys.begin())});
    }
  }

  if (term.phonetic && index.kind == 'S') {
    const std::string code = soundAlikeCode(term.value, maxWords);
    if (!code.empty()) {
      index.ensureCodes(maxWords);
      const auto from = std::lower_bound(index.codes.begin(), index.codes.end(), code,
                                         [](const std::pair<std::string, uint32_t>& entry, const std::string& wanted) {
                                           return entry.first < wanted;
                                         });
      for (auto it = from; it != index.codes.end() && it->first == code; ++it) {
        const std::string& key = keys[it->second].key;
        if (key == term.value) continue;
        const int distance = boundedEditDistance(term.value, key, kLongestKey);
        found.push_back({spellingScore(distance, std::max(term.value.size(), key.size())), it->second});
      }
    }
  }

  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score > b.score : a.position < b.position;
  });
  std::vector<int32_t> ids;
  std::unordered_set<int32_t> seen;
  for (const Candidate& candidate : found) {
    const int32_t id = keys[candidate.position].id;
    if (seen.insert(id).second) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::string cutToKeyLength(const std::string& value, int length) {
  if (value.size() <= static_cast<size_t>(length)) return value;
  size_t end = static_cast<size_t>(length);
  // Back over continuation bytes so a cut never splits a character.
  while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
  return value.substr(0, end);
}

bool parseExpression(const std::string& text, const IndexFileContent& content, size_t ownIndex,
                     const QueryLimits& limits, float threshold, ParsedQuery& query) {
  query = ParsedQuery();
  if (text.size() > kMaxExpressionLength || ownIndex >= content.indexes.size()) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  const std::string body = trimmed(text);
  if (body.empty()) return false;
  // A name followed by '=' starts the term form; a plain text holds neither '=' nor '"'.
  size_t nameEnd = 0;
  while (nameEnd < body.size() && isNameChar(body[nameEnd])) ++nameEnd;
  size_t afterName = nameEnd;
  while (afterName < body.size() && isBlank(body[afterName])) ++afterName;
  if (nameEnd > 0 && afterName < body.size() && body[afterName] == '=') {
    if (!parseTerms(body, content, limits, query.terms)) return false;
  } else {
    if (body.find_first_of("=\"") != std::string::npos) return false;
    QueryTerm term{ownIndex, std::string(), content.indexes[ownIndex].kind == 'S'};
    if (!termValue(body, limits.keyLength, term.value)) return false;
    query.terms.push_back(std::move(term));
  }
  const double wanted = threshold;
  if (!(wanted < 1000.0))
    query.minScore = 1000.0;  // also when the threshold is not a number
  else
    query.minScore = wanted < 0.0 ? 0.0 : wanted;
  return true;
}

std::vector<int32_t> runQuery(IndexFileContent& content, const ParsedQuery& query, const QueryLimits& limits) {
  if (query.terms.empty()) return {};
  std::vector<int32_t> ids =
      termMatches(content.indexes[query.terms[0].index], query.terms[0], query.minScore, limits.maxWords);
  for (size_t t = 1; t < query.terms.size() && !ids.empty(); ++t) {
    const std::vector<int32_t> other =
        termMatches(content.indexes[query.terms[t].index], query.terms[t], query.minScore, limits.maxWords);
    const std::unordered_set<int32_t> allowed(other.begin(), other.end());
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int32_t id) { return !allowed.count(id); }), ids.end());
  }
  return ids;
}

int boundedEditDistance(const std::string& a, const std::string& b, int bound) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(b.size());
  const int beyond = bound + 1;
  if (bound < 0 || std::abs(n - m) > bound) return beyond;
  // Only the cells within `bound` of the diagonal can stay within the bound; the rest count as
  // beyond it. The rows are kept per thread: a search measures thousands of keys.
  thread_local std::vector<int> previous, current;
  previous.assign(static_cast<size_t>(m) + 2, beyond);
  current.assign(static_cast<size_t>(m) + 2, beyond);
  for (int j = 0; j <= std::min(m, bound); ++j) previous[static_cast<size_t>(j)] = j;
  for (int i = 1; i <= n; ++i) {
    const int low = std::max(1, i - bound);
    const int high = std::min(m, i + bound);
    current[static_cast<size_t>(low - 1)] = low == 1 && i <= bound ? i : beyond;
    int rowBest = current[static_cast<size_t>(low - 1)];
    for (int j = low; j <= high; ++j) {
      const int substitute = previous[static_cast<size_t>(j - 1)] +
                             (a[static_cast<size_t>(i - 1)] == b[static_cast<size_t>(j - 1)] ? 0 : 1);
      const int cell =
          std::min({previous[static_cast<size_t>(j)] + 1, current[static_cast<size_t>(j - 1)] + 1, substitute});
      current[static_cast<size_t>(j)] = std::min(cell, beyond);
      rowBest = std::min(rowBest, current[static_cast<size_t>(j)]);
    }
    if (high < m) current[static_cast<size_t>(high + 1)] = beyond;
    if (rowBest > bound) return beyond;
    std::swap(previous, current);
  }
  return std::min(previous[static_cast<size_t>(m)], beyond);
}

}  // namespace matcher
