// The expression parser (recursive descent over the text, typed as it goes) and the tree's
// evaluation. Character comparisons, LIKE and UPPER go through the process-wide text hooks.
#include "Expression.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "TextHooks.h"
#include "XbRecords.h"
#include "XbText.h"

namespace xbase {

namespace {

// Deeper nesting than any translated where clause needs; it keeps the parser's stack bounded.
constexpr int kMaxDepth = 200;
// The tree's height bounds the recursion of evaluation and destruction. Chains of .AND., .OR.
// and string + become one node with many operands, so IN lists and strings with many quotes
// stay low; only nesting and numeric chains add height.
constexpr int kMaxHeight = 400;

enum class Kind {
  Number,
  Text,
  Truth,
  Field,
  Or,
  And,
  Not,
  Compare,
  Like,
  Add,
  Subtract,
  Multiply,
  Divide,
  Negate,
  RecNo,
  Chr,
  Upper,
  Trim,
  Substr,
  Date,
  Time,
  Day,
  Ctod
};

enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

}  // namespace

struct Node {
  Kind kind = Kind::Number;
  ValueType type = ValueType::Number;
  Op op = Op::Equal;
  std::vector<std::unique_ptr<Node>> args;
  int height = 1;  // the longest path to a leaf: evaluation and destruction recurse this deep
  XbTable table = nullptr;
  const DbfField* field = nullptr;
  std::string text;  // a literal, or the buffer of a computed character value
  std::string scratchA, scratchB;
  Value value;

  const Value& eval();
  bool reads(XbTable t) const {
    if (table == t) return true;
    for (const auto& arg : args) {
      if (arg->reads(t)) return true;
    }
    return false;
  }
  void setText(const char* data, size_t length) {
    value.text = data;
    value.length = length;
  }
};

namespace {

bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
 public:
  Parser(XbTable table, const char* text) : m_table(table), m_start(text), m_p(text) {}

  std::unique_ptr<Node> parseAll(std::string& reason) {
    std::unique_ptr<Node> root = parseOr();
    if (root) {
      skipBlanks();
      if (*m_p != 0) root = failAt("unexpected text");
    }
    if (!root) reason = m_reason;
    return root;
  }
  long code() const { return m_code; }

 private:
  std::unique_ptr<Node> failAt(const char* what, long code = XB_ERR_EXPR) {
    if (m_reason.empty()) {
      m_reason = std::string(what) + " at position " + std::to_string(m_p - m_start + 1);
      m_code = code;
    }
    return nullptr;
  }
  void skipBlanks() {
    while (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n') ++m_p;
  }
  // Matches a dotted operator or constant such as ".AND." without regard to case.
  bool takeDotted(const char* word) {
    skipBlanks();
    size_t n = std::strlen(word);
    if (!equalsNoCase(m_p, word, n)) return false;
    m_p += n;
    return true;
  }
  bool takeWord(const char* word) {
    skipBlanks();
    size_t n = std::strlen(word);
    if (!equalsNoCase(m_p, word, n) || isIdentChar(m_p[n])) return false;
    const char* after = m_p + n;
    while (*after == ' ') ++after;
    if (after[0] == '-' && after[1] == '>') return false;  // an alias of that name
    m_p += n;
    return true;
  }
  static std::unique_ptr<Node> make(Kind kind, ValueType type) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->type = type;
    node->value.type = type;
    return node;
  }
  std::unique_ptr<Node> binary(Kind kind, ValueType type, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    auto node = make(kind, type);
    node->height = std::max(left->height, right->height) + 1;
    node->args.push_back(std::move(left));
    node->args.push_back(std::move(right));
    if (node->height > kMaxHeight) return failAt("expression nested too deeply");
    return node;
  }
  // `left` op `right` where op chains into one node of many operands (.AND., .OR., string +).
  std::unique_ptr<Node> chain(Kind kind, ValueType type, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    if (left->kind == kind && left->type == type) {
      left->height = std::max(left->height, right->height + 1);
      left->args.push_back(std::move(right));
      if (left->height > kMaxHeight) return failAt("expression nested too deeply");
      return left;
    }
    return binary(kind, type, std::move(left), std::move(right));
  }
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  };

  std::unique_ptr<Node> parseOr() {
    DepthGuard guard(m_depth);
    if (m_depth > kMaxDepth) return failAt("expression nested too deeply");
    auto left = parseAnd();
    while (left && takeDotted(".OR.")) {
      auto right = parseAnd();
      if (!right) return nullptr;
      if (left->type != ValueType::Logical || right->type != ValueType::Logical) return failAt(".OR. needs truths");
      left = chain(Kind::Or, ValueType::Logical, std::move(left), std::move(right));
    }
    return left;
  }
  std::unique_ptr<Node> parseAnd() {
    auto left = parseNot();
    while (left && takeDotted(".AND.")) {
      auto right = parseNot();
      if (!right) return nullptr;
      if (left->type != ValueType::Logical || right->type != ValueType::Logical) return failAt(".AND. needs truths");
      left = chain(Kind::And, ValueType::Logical, std::move(left), std::move(right));
    }
    return left;
  }
  std::unique_ptr<Node> parseNot() {
    if (takeDotted(".NOT.")) {
      DepthGuard guard(m_depth);
      if (m_depth > kMaxDepth) return failAt("expression nested too deeply");
      auto operand = parseNot();
      if (!operand) return nullptr;
      if (operand->type != ValueType::Logical) return failAt(".NOT. needs a truth");
      auto node = make(Kind::Not, ValueType::Logical);
      node->height = operand->height + 1;
      node->args.push_back(std::move(operand));
      return node;
    }
    return parseCompare();
  }
  std::unique_ptr<Node> parseCompare() {
    auto left = parseAdditive();
    if (!left) return nullptr;
    skipBlanks();
    Op op;
    size_t length = 0;
    if (m_p[0] == '<' && m_p[1] == '>')
      op = Op::NotEqual, length = 2;
    else if (m_p[0] == '!' && m_p[1] == '=')
      op = Op::NotEqual, length = 2;
    else if (m_p[0] == '<' && m_p[1] == '=')
      op = Op::LessEqual, length = 2;
    else if (m_p[0] == '>' && m_p[1] == '=')
      op = Op::GreaterEqual, length = 2;
    else if (m_p[0] == '#')
      op = Op::NotEqual, length = 1;
    else if (m_p[0] == '=')
      op = Op::Equal, length = 1;
    else if (m_p[0] == '<')
      op = Op::Less, length = 1;
    else if (m_p[0] == '>')
      op = Op::Greater, length = 1;
    else if (takeWord("LIKE")) {
      auto right = parseAdditive();
      if (!right) return nullptr;
      if (left->type != ValueType::Character || right->type != ValueType::Character) {
        return failAt("LIKE needs character values");
      }
      return binary(Kind::Like, ValueType::Logical, std::move(left), std::move(right));
    } else {
      return left;
    }
    m_p += length;
    auto right = parseAdditive();
    if (!right) return nullptr;
    if (left->type != right->type) return failAt("comparison of values of different types");
    if (left->type == ValueType::Logical && op != Op::Equal && op != Op::NotEqual) {
      return failAt("truths are only equal or not");
    }
    auto node = binary(Kind::Compare, ValueType::Logical, std::move(left), std::move(right));
    node->op = op;
    return node;
  }
  std::unique_ptr<Node> parseAdditive() {
    auto left = parseMultiplicative();
    for (;;) {
      if (!left) return nullptr;
      skipBlanks();
      const char c = *m_p;
      if (c != '+' && c != '-') return left;
      ++m_p;
      auto right = parseMultiplicative();
      if (!right) return nullptr;
      const ValueType a = left->type, b = right->type;
      ValueType result;
      if (a == ValueType::Number && b == ValueType::Number)
        result = ValueType::Number;
      else if (c == '+' && a == ValueType::Character && b == ValueType::Character)
        result = ValueType::Character;
      else if (a == ValueType::Date && b == ValueType::Number)
        result = ValueType::Date;
      else if (c == '+' && a == ValueType::Number && b == ValueType::Date)
        result = ValueType::Date;
      else if (c == '-' && a == ValueType::Date && b == ValueType::Date)
        result = ValueType::Number;
      else
        return failAt(c == '+' ? "+ of values that do not add" : "- of values that do not subtract");
      if (result == ValueType::Character) {
        left = chain(Kind::Add, result, std::move(left), std::move(right));
      } else {
        left = binary(c == '+' ? Kind::Add : Kind::Subtract, result, std::move(left), std::move(right));
      }
    }
  }
  std::unique_ptr<Node> parseMultiplicative() {
    auto left = parseUnary();
    for (;;) {
      if (!left) return nullptr;
      skipBlanks();
      const char c = *m_p;
      if (c != '*' && c != '/') return left;
      ++m_p;
      auto right = parseUnary();
      if (!right) return nullptr;
      if (left->type != ValueType::Number || right->type != ValueType::Number) return failAt("* or / needs numbers");
      left = binary(c == '*' ? Kind::Multiply : Kind::Divide, ValueType::Number, std::move(left), std::move(right));
    }
  }
  std::unique_ptr<Node> parseUnary() {
    skipBlanks();
    if (*m_p == '-' || *m_p == '+') {
      const bool negate = *m_p == '-';
      ++m_p;
      DepthGuard guard(m_depth);
      if (m_depth > kMaxDepth) return failAt("expression nested too deeply");
      auto operand = parseUnary();
      if (!operand) return nullptr;
      if (operand->type != ValueType::Number) return failAt("a sign needs a number");
      if (!negate) return operand;
      auto node = make(Kind::Negate, ValueType::Number);
      node->height = operand->height + 1;
      node->args.push_back(std::move(operand));
      return node;
    }
    return parsePrimary();
  }
  std::unique_ptr<Node> parsePrimary() {
    skipBlanks();
    const char c = *m_p;
    if (c == '(') {
      ++m_p;
      auto inner = parseOr();
      if (!inner) return nullptr;
      skipBlanks();
      if (*m_p != ')') return failAt("missing )");
      ++m_p;
      return inner;
    }
    if (c == '"' || c == '\'') {
      const char* end = std::strchr(m_p + 1, c);
      if (!end) return failAt("unterminated string");
      auto node = make(Kind::Text, ValueType::Character);
      node->text.assign(m_p + 1, end);
      node->setText(node->text.data(), node->text.size());
      m_p = end + 1;
      return node;
    }
    if (isDigit(c) || (c == '.' && isDigit(m_p[1]))) return parseNumber();
    if (takeDotted(".T.") || takeDotted(".Y.")) return truth(true);
    if (takeDotted(".F.") || takeDotted(".N.")) return truth(false);
    if (isIdentStart(c)) return parseName();
    return failAt(c == 0 ? "unexpected end" : "unexpected character");
  }
  std::unique_ptr<Node> truth(bool value) {
    auto node = make(Kind::Truth, ValueType::Logical);
    node->value.logical = value;
    return node;
  }
  std::unique_ptr<Node> parseNumber() {
    const char* begin = m_p;
    while (isDigit(*m_p)) ++m_p;
    if (*m_p == '.' && isDigit(m_p[1])) {
      ++m_p;
      while (isDigit(*m_p)) ++m_p;
    }
    auto node = make(Kind::Number, ValueType::Number);
    node->value.number = parseNumberText(begin, static_cast<size_t>(m_p - begin));
    return node;
  }
  std::unique_ptr<Node> parseName() {
    const char* begin = m_p;
    while (isIdentChar(*m_p)) ++m_p;
    std::string name(begin, m_p);
    const char* after = m_p;
    skipBlanks();
    if (m_p[0] == '-' && m_p[1] == '>') {
      m_p += 2;
      skipBlanks();
      const char* fieldBegin = m_p;
      while (isIdentChar(*m_p)) ++m_p;
      if (fieldBegin == m_p) return failAt("a field name must follow ->");
      XbTable table = findAlias(name);
      if (!table) return failAt("unknown alias", XB_ERR_FIELD);
      return fieldNode(table, std::string(fieldBegin, m_p));
    }
    if (*m_p == '(') {
      ++m_p;
      return parseFunction(name);
    }
    m_p = after;
    return fieldNode(m_table, name);
  }
  XbTable findAlias(const std::string& alias) {
    if (equalsNoCase(m_table->alias, alias)) return m_table;
    for (const auto& table : m_table->engine->tables) {
      if (equalsNoCase(table->alias, alias)) return table.get();
    }
    return nullptr;
  }
  std::unique_ptr<Node> fieldNode(XbTable table, const std::string& name) {
    const auto& fields = table->file.fields();
    for (const auto& field : fields) {
      if (!equalsNoCase(field.name, name)) continue;
      ValueType type = ValueType::Character;
      if (field.type == XB_FIELD_NUMERIC || field.type == XB_FIELD_FLOAT)
        type = ValueType::Number;
      else if (field.type == XB_FIELD_DATE)
        type = ValueType::Date;
      else if (field.type == XB_FIELD_LOGICAL)
        type = ValueType::Logical;
      auto node = make(Kind::Field, type);
      node->table = table;
      node->field = &field;
      return node;
    }
    return failAt("unknown field", XB_ERR_FIELD);
  }
  std::unique_ptr<Node> parseFunction(const std::string& name) {
    struct Function {
      const char* name;
      Kind kind;
      ValueType result;
      std::vector<ValueType> args;
      size_t optional;  // trailing arguments that may be left out
    };
    using V = ValueType;
    static const Function functions[] = {
        {"RECNO", Kind::RecNo, V::Number, {}, 0},
        {"CHR", Kind::Chr, V::Character, {V::Number}, 0},
        {"UPPER", Kind::Upper, V::Character, {V::Character}, 0},
        {"TRIM", Kind::Trim, V::Character, {V::Character}, 0},
        {"SUBSTR", Kind::Substr, V::Character, {V::Character, V::Number, V::Number}, 1},
        {"DATE", Kind::Date, V::Date, {}, 0},
        {"TIME", Kind::Time, V::Character, {}, 0},
        {"DAY", Kind::Day, V::Number, {V::Date}, 0},
        {"CTOD", Kind::Ctod, V::Date, {V::Character}, 0},
    };
    const Function* function = nullptr;
    for (const auto& f : functions) {
      if (equalsNoCase(name, f.name)) function = &f;
    }
    if (!function) return failAt("unknown function");
    auto node = make(function->kind, function->result);
    node->table = m_table;
    skipBlanks();
    if (*m_p != ')') {
      for (;;) {
        auto arg = parseOr();
        if (!arg) return nullptr;
        node->height = std::max(node->height, arg->height + 1);
        node->args.push_back(std::move(arg));
        skipBlanks();
        if (*m_p != ',') break;
        ++m_p;
      }
    }
    skipBlanks();
    if (*m_p != ')') return failAt("missing ) after the arguments");
    ++m_p;
    const size_t count = node->args.size();
    if (count > function->args.size() || count + function->optional < function->args.size()) {
      return failAt("wrong number of arguments");
    }
    for (size_t i = 0; i < count; ++i) {
      if (node->args[i]->type != function->args[i]) return failAt("argument of the wrong type");
    }
    return node;
  }

  XbTable m_table;
  const char* m_start;
  const char* m_p;
  int m_depth = 0;
  std::string m_reason;
  long m_code = XB_ERR_EXPR;
};

double dateOfToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<double>(dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

int compareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool holds(Op op, int order) {
  switch (op) {
    case Op::Equal:
      return order == 0;
    case Op::NotEqual:
      return order != 0;
    case Op::Less:
      return order < 0;
    case Op::LessEqual:
      return order <= 0;
    case Op::Greater:
      return order > 0;
    case Op::GreaterEqual:
      return order >= 0;
  }
  return false;
}

size_t trimmedLength(const char* text, size_t length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

}  // namespace

const Value& Node::eval() {
  switch (kind) {
    case Kind::Number:
    case Kind::Text:
    case Kind::Truth:
      break;
    case Kind::Field: {
      const char* raw = table->file.record() + field->offset;
      switch (type) {
        case ValueType::Character:
          setText(raw, field->length);
          break;
        case ValueType::Number:
          value.number = parseNumberText(raw, field->length);
          break;
        case ValueType::Date:
          value.number = static_cast<double>(parseDate(raw, field->length, "CCYYMMDD"));
          break;
        case ValueType::Logical:
          value.logical = field->length > 0 && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
          break;
      }
      break;
    }
    case Kind::Or:
      value.logical = false;
      for (const auto& arg : args) {
        if (arg->eval().logical) {
          value.logical = true;
          break;
        }
      }
      break;
    case Kind::And:
      value.logical = true;
      for (const auto& arg : args) {
        if (!arg->eval().logical) {
          value.logical = false;
          break;
        }
      }
      break;
    case Kind::Not:
      value.logical = !args[0]->eval().logical;
      break;
    case Kind::Compare: {
      const Value& a = args[0]->eval();
      const Value& b = args[1]->eval();
      int order = 0;
      switch (a.type) {
        case ValueType::Character:
          if (op == Op::Equal || op == Op::NotEqual) {
            order = compareEqual(a.text, a.length, b.text, b.length);
          } else {
            order = compareOrdered(a.text, a.length, b.text, b.length, scratchA, scratchB);
          }
          break;
        case ValueType::Logical:
          order = a.logical == b.logical ? 0 : 1;
          break;
        default:
          order = compareNumbers(a.number, b.number);
          break;
      }
      value.logical = holds(op, order);
      break;
    }
    case Kind::Like: {
      const Value& a = args[0]->eval();
      scratchA.assign(a.text, trimmedLength(a.text, a.length));
      const Value& b = args[1]->eval();
      scratchB.assign(b.text, trimmedLength(b.text, b.length));
      value.logical = patternMatches(scratchA.c_str(), scratchB.c_str());
      break;
    }
    case Kind::Add:
      if (type == ValueType::Character) {
        text.clear();
        for (const auto& arg : args) {
          const Value& part = arg->eval();
          text.append(part.text, part.length);
        }
        setText(text.data(), text.size());
      } else {
        const double a = args[0]->eval().number;
        value.number = a + args[1]->eval().number;
      }
      break;
    case Kind::Subtract: {
      const double a = args[0]->eval().number;
      value.number = a - args[1]->eval().number;
      break;
    }
    case Kind::Multiply: {
      const double a = args[0]->eval().number;
      value.number = a * args[1]->eval().number;
      break;
    }
    case Kind::Divide: {
      const double a = args[0]->eval().number;
      const double b = args[1]->eval().number;
      value.number = b == 0 ? 0 : a / b;
      break;
    }
    case Kind::Negate:
      value.number = -args[0]->eval().number;
      break;
    case Kind::RecNo:
      value.number = table->file.recNo();
      break;
    case Kind::Chr: {
      const double code = args[0]->eval().number;
      text.assign(1, static_cast<char>(static_cast<unsigned char>(static_cast<long>(code) & 0xFF)));
      setText(text.data(), 1);
      break;
    }
    case Kind::Upper: {
      const Value& a = args[0]->eval();
      text.assign(a.text, a.length);
      upperCase(text.data());
      setText(text.data(), std::strlen(text.c_str()));
      break;
    }
    case Kind::Trim: {
      const Value& a = args[0]->eval();
      setText(a.text, trimmedLength(a.text, a.length));
      break;
    }
    case Kind::Substr: {
      const Value& a = args[0]->eval();
      const char* source = a.text;
      const size_t length = a.length;
      const double start = args[1]->eval().number;
      double count = args.size() > 2 ? args[2]->eval().number : static_cast<double>(length);
      size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
      if (from > length) from = length;
      if (count < 0) count = 0;
      size_t take = count > static_cast<double>(length - from) ? length - from : static_cast<size_t>(count);
      setText(source + from, take);
      break;
    }
    case Kind::Date:
      value.number = dateOfToday();
      break;
    case Kind::Time: {
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
      text = buffer;
      setText(text.data(), text.size());
      break;
    }
    case Kind::Day: {
      const long days = static_cast<long>(args[0]->eval().number);
      int year = 0, month = 0, day = 0;
      if (days > 0) calendarDate(days, year, month, day);
      value.number = day;
      break;
    }
    case Kind::Ctod: {
      const Value& a = args[0]->eval();
      value.number = static_cast<double>(parseDate(a.text, a.length, table->engine->datePicture));
      break;
    }
  }
  return value;
}

Expression::~Expression() = default;

long Expression::parse(XbTable table, const char* text, std::unique_ptr<Expression>& out, std::string& reason) {
  Parser parser(table, text);
  std::unique_ptr<Node> root = parser.parseAll(reason);
  if (!root) return parser.code();
  out.reset(new Expression());
  out->m_root = std::move(root);
  return XB_SUCCESS;
}

ValueType Expression::type() const { return m_root->type; }

const Value& Expression::evaluate() { return m_root->eval(); }

bool Expression::reads(XbTable table) const { return m_root->reads(table); }

long dayNumber(int year, int month, int day) {
  // Days from civil (proleptic Gregorian), counted so that 0001-01-01 is day 306.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

void calendarDate(long days, int& year, int& month, int& day) {
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

long parseDate(const char* text, size_t length, const std::string& picture) {
  int century = -1, year = -1, month = 0, day = 0;
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    const bool pair = i + 1 < picture.size() && picture[i + 1] == c && (c == 'C' || c == 'Y' || c == 'M' || c == 'D');
    if (!pair) {
      ++i;
      continue;
    }
    if (i + 2 > length || !isDigit(text[i]) || !isDigit(text[i + 1])) return 0;
    const int value = (text[i] - '0') * 10 + (text[i + 1] - '0');
    if (c == 'C')
      century = value;
    else if (c == 'Y')
      year = value;
    else if (c == 'M')
      month = value;
    else
      day = value;
    i += 2;
  }
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const int fullYear = (century < 0 ? 19 : century) * 100 + year;
  if (fullYear < 1) return 0;
  int checkYear = 0, checkMonth = 0, checkDay = 0;
  const long days = dayNumber(fullYear, month, day);
  calendarDate(days, checkYear, checkMonth, checkDay);
  return checkDay == day ? days : 0;  // 31 February and the like are no dates
}

}  // namespace xbase
