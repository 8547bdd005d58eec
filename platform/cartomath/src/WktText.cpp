// Small readings and trims of WKT texts that PROJ wrote: names of nodes, dropped and collapsed nodes.
#include "WktText.h"

#include <strings.h>
#include <cctype>
#include <cstring>

namespace cartomath {

namespace {

constexpr size_t npos = std::string::npos;

// Index just past the quoted text that starts at `open` (a '"'); "" inside is a quote.
size_t skipQuoted(const std::string& s, size_t open) {
  size_t i = open + 1;
  while (i < s.size()) {
    if (s[i] == '"') {
      if (i + 1 < s.size() && s[i + 1] == '"') {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return s.size();
}

// Index of the ']' that closes the node whose '[' is at `open`, or npos.
size_t closingBracket(const std::string& s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size();) {
    char c = s[i];
    if (c == '"') {
      i = skipQuoted(s, i);
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) return i;
    ++i;
  }
  return npos;
}

// The unquoted value of the quoted text starting at `open`.
std::string quotedValue(const std::string& s, size_t open) {
  std::string value;
  size_t end = skipQuoted(s, open);
  for (size_t i = open + 1; i + 1 < end; ++i) {
    value += s[i];
    if (s[i] == '"') ++i;  // "" stands for one quote
  }
  return value;
}

// First quoted text inside the node whose '[' is at `open` (before any nested node).
std::string nodeName(const std::string& s, size_t open) {
  for (size_t i = open + 1; i < s.size() && s[i] != '[' && s[i] != ']'; ++i)
    if (s[i] == '"') return quotedValue(s, i);
  return "";
}

struct Child {
  size_t start;  // first character of the keyword
  size_t open;   // its '['
  size_t close;  // its ']'
  std::string keyword;
};

// Calls visit(child) for each direct child node of the root, in order; stops when it returns false.
template <class Visit>
void forEachChild(const std::string& s, Visit visit) {
  size_t rootOpen = s.find('[');
  if (rootOpen == npos) return;
  for (size_t i = rootOpen + 1; i < s.size();) {
    char c = s[i];
    if (c == '"') {
      i = skipQuoted(s, i);
      continue;
    }
    if (c == ']') return;
    if (std::isalpha(static_cast<unsigned char>(c))) {
      size_t start = i;
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
      if (i < s.size() && s[i] == '[') {
        size_t close = closingBracket(s, i);
        if (close == npos) return;
        if (!visit(Child{start, i, close, s.substr(start, i - start)})) return;
        i = close + 1;
      }
      continue;
    }
    ++i;
  }
}

}  // namespace

std::string wktRootName(const std::string& wkt) {
  size_t open = wkt.find('[');
  if (open == npos) return "";
  for (size_t i = 0; i < open; ++i)
    if (!std::isalnum(static_cast<unsigned char>(wkt[i])) && wkt[i] != '_') return "";
  return nodeName(wkt, open);
}

std::string wktChildName(const std::string& wkt, const char* keyword) {
  std::string name;
  forEachChild(wkt, [&](const Child& child) {
    if (strcasecmp(child.keyword.c_str(), keyword) != 0) return true;
    name = nodeName(wkt, child.open);
    return false;
  });
  return name;
}

std::string wktWithoutChildren(const std::string& wkt, std::initializer_list<const char*> keywords) {
  std::string out;
  size_t copied = 0;
  forEachChild(wkt, [&](const Child& child) {
    for (const char* keyword : keywords) {
      if (strcasecmp(child.keyword.c_str(), keyword) != 0) continue;
      // Drop the node together with the comma that separates it from the one before.
      size_t from = child.start;
      while (from > copied && std::isspace(static_cast<unsigned char>(wkt[from - 1]))) --from;
      if (from > copied && wkt[from - 1] == ',') --from;
      out.append(wkt, copied, from - copied);
      copied = child.close + 1;
      break;
    }
    return true;
  });
  out.append(wkt, copied, npos);
  return out;
}

std::string wktEnsemblesAsDatums(const std::string& wkt) {
  static const char kEnsemble[] = "ENSEMBLE[";
  static const char kSuffix[] = " ensemble";
  std::string out;
  size_t copied = 0;
  for (size_t i = 0; i < wkt.size();) {
    if (wkt[i] == '"') {
      i = skipQuoted(wkt, i);
      continue;
    }
    if (wkt.compare(i, sizeof kEnsemble - 1, kEnsemble) != 0 ||
        (i > 0 && std::isalnum(static_cast<unsigned char>(wkt[i - 1])))) {
      ++i;
      continue;
    }
    size_t open = i + sizeof kEnsemble - 2;
    size_t close = closingBracket(wkt, open);
    if (close == npos) break;
    std::string name = nodeName(wkt, open);
    size_t suffix = sizeof kSuffix - 1;
    if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kSuffix) == 0)
      name.resize(name.size() - suffix);
    std::string quoted;
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    std::string datum = "DATUM[\"" + quoted + "\"";
    const std::string node = wkt.substr(open, close - open + 1);
    size_t ellipsoid = node.find("ELLIPSOID[");
    if (ellipsoid != npos) {
      size_t end = closingBracket(node, ellipsoid + 9);
      if (end != npos) datum += "," + node.substr(ellipsoid, end - ellipsoid + 1);
    }
    datum += "]";
    out.append(wkt, copied, i - copied);
    out += datum;
    copied = close + 1;
    i = close + 1;
  }
  out.append(wkt, copied, npos);
  return out;
}

}  // namespace cartomath
