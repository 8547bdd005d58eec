// Command-line options: short options and clusters, long names in parentheses,
// error codes and texts, and the reordering of options before operands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/VemGetopt.h"

namespace {

// The server container's option text.
const char* const kOptions = "?(help)V(version)v(verbose)q(quiet)Dd(debug)p:(preload-dirs)W:w:(netbridge)";

// An argument vector the functions may reorder, with the null entry after the last argument.
class Args {
 public:
  explicit Args(const std::vector<std::string>& words) : m_words(words) {
    for (std::string& w : m_words) m_pointers.push_back(&w[0]);
    m_pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(m_words.size()); }
  char** argv() { return m_pointers.data(); }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (int i = 0; i < argc(); ++i) out.emplace_back(m_pointers[i]);
    return out;
  }

 private:
  std::vector<std::string> m_words;
  std::vector<char*> m_pointers;
};

struct Step {
  int result;
  std::string argument;  // "<null>" when voptarg is null
};

// Parses the whole command line from the start, collecting each result and its argument.
std::vector<Step> parseAll(Args& args, const char* options = kOptions) {
  voptind = 0;
  std::vector<Step> steps;
  for (int guard = 0; guard < 50; ++guard) {
    int r = vemora_getopt(args.argc(), args.argv(), options);
    steps.push_back({r, voptarg ? voptarg : "<null>"});
    if (r == -1) break;
  }
  return steps;
}

class Options : public testing::Test {
 protected:
  void SetUp() override {
    vopterr = 1;
    voptind = 0;
  }
  void TearDown() override { vopterr = 1; }
};

}  // namespace

TEST_F(Options, FixArgvPutsOptionsFirstThenGetoptReadsThem) {
  Args args({"server", "-v", "file", "-q"});
  vemora_fixArgv(args.argc(), args.argv(), kOptions);
  EXPECT_EQ(args.order(), (std::vector<std::string>{"server", "-v", "-q", "file"}));
  EXPECT_EQ(args.argv()[args.argc()], nullptr);
  voptind = 0;
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), 'v');
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), 'q');
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), -1);
  EXPECT_STREQ(args.argv()[voptind], "file");
}

TEST_F(Options, FixArgvCarriesTheArgumentsOptionsTake) {
  struct Case {
    const char* name;
    std::vector<std::string> given, fixed;
  } cases[] = {
      {"-p takes the next", {"s", "x", "-p", "dir", "y"}, {"s", "-p", "dir", "x", "y"}},
      {"-pdir carries nothing", {"s", "-pdir", "x", "-v"}, {"s", "-pdir", "-v", "x"}},
      {"cluster ending in p", {"s", "a", "-vp", "dir"}, {"s", "-vp", "dir", "a"}},
      {"p inside a cluster", {"s", "-pv", "a", "-q"}, {"s", "-pv", "-q", "a"}},
      {"unknown char stops the lookup", {"s", "-zp", "a"}, {"s", "-zp", "a"}},
      {"long name with its argument", {"s", "a", "--preload-dirs", "d", "b"}, {"s", "--preload-dirs", "d", "a", "b"}},
      {"long name with =", {"s", "a", "--preload-dirs=d", "b"}, {"s", "--preload-dirs=d", "a", "b"}},
      {"long name without argument", {"s", "a", "--verbose", "b"}, {"s", "--verbose", "a", "b"}},
      {"-- ends the options", {"s", "a", "--", "-v", "-q"}, {"s", "--", "a", "-v", "-q"}},
      {"- alone is an operand", {"s", "-", "-q"}, {"s", "-q", "-"}},
      {"-p last carries nothing", {"s", "a", "-p"}, {"s", "-p", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Args args(c.given);
    vemora_fixArgv(args.argc(), args.argv(), kOptions);
    EXPECT_EQ(args.order(), c.fixed);
  }
}

TEST_F(Options, OptionsAndTheirArguments) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<Step> steps;
    int endIndex;  // voptind after the end mark
  } cases[] = {
      {"cluster", {"s", "-vq", "x"}, {{'v', "<null>"}, {'q', "<null>"}, {-1, "<null>"}}, 2},
      {"attached value", {"s", "-pdir", "-v"}, {{'p', "dir"}, {'v', "<null>"}, {-1, "<null>"}}, 3},
      {"separate value", {"s", "-p", "dir", "x"}, {{'p', "dir"}, {-1, "<null>"}}, 3},
      {"value in a cluster", {"s", "-vpdir"}, {{'v', "<null>"}, {'p', "dir"}, {-1, "<null>"}}, 2},
      {"long with =", {"s", "--preload-dirs=d"}, {{'p', "d"}, {-1, "<null>"}}, 2},
      {"long with next", {"s", "--preload-dirs", "d", "x"}, {{'p', "d"}, {-1, "<null>"}}, 3},
      {"long owned by the char before the group",
       {"s", "--debug", "-D"},
       {{'d', "<null>"}, {'D', "<null>"}, {-1, "<null>"}},
       3},
      {"second option char of W:w:", {"s", "--netbridge", "n", "-Wx"}, {{'w', "n"}, {'W', "x"}, {-1, "<null>"}}, 4},
      {"-- is consumed", {"s", "--", "-v"}, {{-1, "<null>"}}, 2},
      {"first operand ends", {"s", "x", "-v"}, {{-1, "<null>"}}, 1},
      {"- alone is an operand", {"s", "-", "-v"}, {{-1, "<null>"}}, 1},
      {"question mark is an option", {"s", "-?", "--help"}, {{'?', "<null>"}, {'?', "<null>"}, {-1, "<null>"}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Args args(c.args);
    std::vector<Step> steps = parseAll(args);
    ASSERT_EQ(steps.size(), c.steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].result, c.steps[i].result) << "step " << i;
      EXPECT_EQ(steps[i].argument, c.steps[i].argument) << "step " << i;
    }
    EXPECT_EQ(voptind, c.endIndex);
  }
}

TEST_F(Options, ErrorsGiveTheirCodeAndText) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int result;
    int optopt;
    const char* text;
  } cases[] = {
      {"long name given a value",
       {"/usr/bin/vemserver", "--verbose=1"},
       -3,
       'v',
       "vemserver: option does not take an argument -- verbose\n"},
      {"abbreviated long name", {"vemserver", "--verb"}, -2, '-', "vemserver: invalid option -- verb\n"},
      {"unknown long name with value", {"vemserver", "--colour=red"}, -2, '-', "vemserver: invalid option -- colour\n"},
      {"unknown short option", {"C:\\bin\\vemserver.exe", "-x"}, -2, 'x', "vemserver.exe: invalid option -- x\n"},
      {"short option without its argument",
       {"vemserver", "-p"},
       -3,
       'p',
       "vemserver: option requires an argument -- p\n"},
      {"long name without its argument",
       {"vemserver", "--preload-dirs"},
       -3,
       'p',
       "vemserver: option requires an argument -- preload-dirs\n"},
      {"colon is no option", {"vemserver", "-:"}, -2, ':', "vemserver: invalid option -- :\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int printing : {1, 0}) {
      Args args(c.args);
      vopterr = printing;
      voptind = 0;
      testing::internal::CaptureStderr();
      int result = vemora_getopt(args.argc(), args.argv(), kOptions);
      std::string printed = testing::internal::GetCapturedStderr();
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(voptopt, c.optopt);
      EXPECT_EQ(printed, printing ? c.text : "");
    }
  }
}

TEST_F(Options, RestartAndDegenerateInput) {
  Args args({"s", "-v", "-q"});
  EXPECT_EQ(parseAll(args).size(), 3u);
  voptind = 0;  // restarts at the first argument after the program name
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), 'v');
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), 'q');

  Args onlyProgram({"s"});
  voptind = 0;
  EXPECT_EQ(vemora_getopt(onlyProgram.argc(), onlyProgram.argv(), kOptions), -1);
  EXPECT_EQ(vemora_getopt(args.argc(), nullptr, kOptions), -1);
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), ""), -1);
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), nullptr), -1);
}

TEST_F(Options, HundredArgumentsAreLeftInTheirOrder) {
  std::vector<std::string> words{"s", "x"};
  for (int i = 0; i < 98; ++i) words.push_back(i % 2 ? "-v" : "y");
  Args args(words);
  ASSERT_EQ(args.argc(), 100);
  vemora_fixArgv(args.argc(), args.argv(), kOptions);
  EXPECT_EQ(args.order(), words);
  voptind = 0;
  EXPECT_EQ(vemora_getopt(args.argc(), args.argv(), kOptions), -1);  // stops at the first operand
  EXPECT_EQ(voptind, 1);

  words.pop_back();
  Args fewer(words);
  vemora_fixArgv(fewer.argc(), fewer.argv(), kOptions);
  EXPECT_EQ(fewer.order()[1], "-v");
}
