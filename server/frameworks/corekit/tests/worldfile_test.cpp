// World files read through both stream layers.
#include <gtest/gtest.h>

#include <string>

#include "corekit/VemStreamIo.h"
#include "corekit/VemWorldFile.h"
#include "vemtest/TempDir.h"

using vemtest::TempDir;
using vemtest::writeFile;

namespace {

class WorldFile : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    vemora_useVemfileRtns(GetParam(), 1);
    ASSERT_FALSE(dir.path().empty());
  }
  TempDir dir;
};

std::string layerName(const testing::TestParamInfo<int>& info) { return info.param ? "VemFile" : "RuntimeFile"; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layers, WorldFile, testing::Values(0, 1), layerName);

TEST_P(WorldFile, SixNumbersInAnyLayout) {
  const double expected[6] = {0.5, 0, 0, -0.5, 487500.25, 4300000.75};
  struct Case {
    const char* name;
    std::string content;
    int result;
  } cases[] = {
      {"six lines", "0.5\n0\n0\n-0.5\n487500.25\n4300000.75\n", 6},
      {"CR LF lines without a last line end", "0.5\r\n0\r\n0\r\n-0.5\r\n487500.25\r\n4300000.75", 6},
      {"one line with blanks", "  0.5 0 0   -0.5 487500.25 4300000.75  ", 6},
      {"one line with tabs", "0.5\t0\t0\t-0.5\t487500.25\t4300000.75\n", 6},
      {"decimal commas", "0,5\n0\n0\n-0,5\n487500,25\n4300000,75\n", 6},
      {"a seventh word", "0.5 0 0 -0.5 487500.25 4300000.75 comment\n", 6},
      {"five numbers", "0.5\n0\n0\n-0.5\n487500.25\n", 0},
      {"a word among the six", "0.5 0 zero -0.5 487500.25 4300000.75", 0},
      {"white space only", " \n\t\n", 0},
      {"empty file", "", 0},
      {"a field longer than any number", std::string(200, '1') + " 0 0 -0.5 487500.25 4300000.75", 0},
      {"numbers past the read limit", std::string(70000, ' ') + "0.5 0 0 -0.5 487500.25 4300000.75", 0},
      {"a long comment after the six", "0.5 0 0 -0.5 487500.25 4300000.75\n" + std::string(3 << 20, 'x'), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "image.tfw";
    writeFile(path, c.content);
    FILE* f = vemora_fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    double values[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(vemora_read_world_file(f, values), c.result);
    if (c.result == 6) {
      for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(values[i], expected[i]) << "value " << i;
    }
    EXPECT_EQ(vemora_fclose(f), 0);
  }
}

TEST_P(WorldFile, ReadsFromTheCurrentPosition) {
  const std::string path = dir / "image.jgw";
  writeFile(path, "header line\n1 2 3 4 5 6\n");
  FILE* f = vemora_fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[32];
  ASSERT_NE(vemora_fgets(line, sizeof line, f), nullptr);
  double values[6] = {};
  EXPECT_EQ(vemora_read_world_file(f, values), 6);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[5], 6);
  EXPECT_EQ(vemora_fclose(f), 0);

  EXPECT_EQ(vemora_read_world_file(nullptr, values), 0);
  f = vemora_fopen(path.c_str(), "r");
  EXPECT_EQ(vemora_read_world_file(f, nullptr), 0);
  vemora_fclose(f);
}
