// The option parser of the system's programs: short options, clusters, long
// names written in parentheses after their character, and the reordering of
// an argument vector so that every option comes before the first operand.
#include "corekit/VemGetopt.h"

#include <cstdio>
#include <cstring>

int voptind = 1;
int vopterr = 1;
int voptopt = 0;
char* voptarg = nullptr;

namespace {

// Characters of the current argument already consumed (0 between arguments).
int g_position = 0;

constexpr int kEnd = -1;
constexpr int kUnknown = -2;
constexpr int kArgumentError = -3;
constexpr int kMaxArguments = 100;

// The option character `c` in the option text, outside the parenthesised long names.
const char* findShort(const char* options, char c) {
  if (c == ':' || c == '(' || c == ')') return nullptr;
  for (const char* p = options; *p; ++p) {
    if (*p == '(') {
      while (*p && *p != ')') ++p;
      if (!*p) return nullptr;
      continue;
    }
    if (*p == c) return p;
  }
  return nullptr;
}

// The option character owning the long name `name` (its first `length`
// characters), or null. The owner is the character directly before the group
// (after its ':'), so "Dd(debug)" gives 'd'.
const char* findLong(const char* options, const char* name, size_t length) {
  const char* owner = nullptr;
  for (const char* p = options; *p; ++p) {
    if (*p == '(') {
      const char* start = p + 1;
      const char* end = std::strchr(start, ')');
      if (!end) end = start + std::strlen(start);
      if (owner && static_cast<size_t>(end - start) == length && std::strncmp(start, name, length) == 0) return owner;
      if (!*end) return nullptr;
      p = end;
    } else if (*p != ':') {
      owner = p;
    }
  }
  return nullptr;
}

bool takesArgument(const char* option) { return option[1] == ':'; }

size_t nameLength(const char* name) {
  const char* equals = std::strchr(name, '=');
  return equals ? static_cast<size_t>(equals - name) : std::strlen(name);
}

const char* programName(char** argv) {
  const char* full = argv[0] ? argv[0] : "";
  if (const char* slash = std::strrchr(full, '/')) return slash + 1;
  if (const char* backslash = std::strrchr(full, '\\')) return backslash + 1;
  return full;
}

void report(char** argv, const char* text, const char* name, size_t length) {
  if (vopterr) std::fprintf(stderr, "%s: %s -- %.*s\n", programName(argv), text, static_cast<int>(length), name);
}

int longOption(int argc, char** argv, const char* options, const char* name) {
  ++voptind;
  g_position = 0;
  if (!*name) return kEnd;  // "--" ends the options
  const size_t length = nameLength(name);
  const char* option = findLong(options, name, length);
  if (!option) {
    report(argv, "invalid option", name, length);
    voptopt = '-';
    return kUnknown;
  }
  voptopt = static_cast<unsigned char>(*option);
  const bool hasValue = name[length] == '=';
  if (takesArgument(option)) {
    if (hasValue) {
      voptarg = const_cast<char*>(name + length + 1);
    } else if (voptind < argc) {
      voptarg = argv[voptind++];
    } else {
      report(argv, "option requires an argument", name, length);
      return kArgumentError;
    }
    return voptopt;
  }
  if (hasValue) {
    report(argv, "option does not take an argument", name, length);
    return kArgumentError;
  }
  return voptopt;
}

// Whether the option argument `arg` takes the argument after it along (see vemora_fixArgv).
bool carriesNext(const char* arg, const char* options) {
  if (arg[1] == '-') {
    const char* name = arg + 2;
    const size_t length = nameLength(name);
    const char* option = findLong(options, name, length);
    return option && takesArgument(option) && name[length] != '=';
  }
  for (const char* c = arg + 1; *c; ++c) {
    const char* option = findShort(options, *c);
    if (!option) return false;
    if (takesArgument(option)) return c[1] == '\0';
  }
  return false;
}

}  // namespace

int vemora_getopt(int argc, char** argv, const char* options) {
  if (argc <= 1 || !argv || !options || !*options) return kEnd;
  if (voptind <= 0) {
    g_position = 0;
    voptind = 1;
  }
  voptarg = nullptr;
  if (voptind >= argc) {
    g_position = 0;
    return kEnd;
  }
  const char* arg = argv[voptind];
  if (!arg) return kEnd;
  if (g_position == 0) {
    if (arg[0] != '-' || arg[1] == '\0') return kEnd;  // the first operand ends the options
    g_position = 1;
  }
  voptopt = static_cast<unsigned char>(arg[g_position++]);
  if (voptopt == '-') return longOption(argc, argv, options, arg + g_position);

  const bool lastInArgument = arg[g_position] == '\0';
  if (lastInArgument) {
    ++voptind;
    g_position = 0;
  }
  const char name = static_cast<char>(voptopt);
  const char* option = findShort(options, name);
  if (!option) {
    report(argv, "invalid option", &name, 1);
    return kUnknown;
  }
  if (!takesArgument(option)) return voptopt;
  if (voptind == argc) {
    report(argv, "option requires an argument", &name, 1);
    return kArgumentError;
  }
  voptarg = lastInArgument ? argv[voptind] : const_cast<char*>(arg + g_position);
  ++voptind;
  g_position = 0;
  return voptopt;
}

void vemora_fixArgv(int argc, char** argv, const char* options) {
  if (argc > kMaxArguments - 1 || argc <= 1 || !argv) return;
  if (!options) options = "";
  char* optionArgs[kMaxArguments];
  char* operands[kMaxArguments];
  int optionCount = 0, operandCount = 0;
  bool endOfOptions = false;
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    const bool isOption = !endOfOptions && arg && arg[0] == '-' && arg[1] != '\0';
    if (!isOption) {
      operands[operandCount++] = arg;
      continue;
    }
    optionArgs[optionCount++] = arg;
    if (std::strcmp(arg, "--") == 0) {
      endOfOptions = true;
    } else if (i + 1 < argc && carriesNext(arg, options)) {
      optionArgs[optionCount++] = argv[++i];
    }
  }
  int to = 1;
  for (int i = 0; i < optionCount; ++i) argv[to++] = optionArgs[i];
  for (int i = 0; i < operandCount; ++i) argv[to++] = operands[i];
  argv[argc] = nullptr;
}
