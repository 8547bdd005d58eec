// Writing test tables with ogr2ogr from a CSV file with a .csvt of column types, and reading
// them back with ogrinfo's feature listing.
#include "vemtest/OgrTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace vemtest {

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string csvCell(const std::string& cell) {
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void writeOgrTable(const std::string& folder, const std::string& name, const std::vector<OgrColumn>& columns,
                   const std::string& options) {
  TempDir work;
  std::string header, types, rows;
  size_t rowCount = columns.empty() ? 0 : columns[0].cells.size();
  for (size_t c = 0; c < columns.size(); ++c) {
    header += (c ? "," : "") + columns[c].name;
    types += (c ? "," : "") + ("\"" + columns[c].type + "\"");
  }
  for (size_t r = 0; r < rowCount; ++r) {
    for (size_t c = 0; c < columns.size(); ++c) {
      const std::string& cell = columns[c].cells.at(r);
      // An empty cell without quotes is a null to ogr2ogr; a quoted one is an empty text.
      rows += (c ? "," : "") + (cell.empty() ? std::string() : csvCell(cell));
    }
    rows += "\n";
  }
  writeFile(work / (name + ".csv"), header + "\n" + rows);
  writeFile(work / (name + ".csvt"), types + "\n");
  // The output format follows from the ".dbf" extension of the destination.
  ToolRun run = runTool("ogr2ogr " + options + " " + quoted(folder + "/" + name + ".dbf") + " " +
                        quoted(work / (name + ".csv")) + " 2>&1");
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
}

void makeLogicalColumn(const std::string& dbfPath, const std::string& field, const std::string& values) {
  std::string bytes = readFile(dbfPath);
  ASSERT_GE(bytes.size(), 32u);
  auto u8 = [&](size_t at) { return static_cast<uint8_t>(bytes.at(at)); };
  const size_t headerLength = u8(8) | (u8(9) << 8);
  const size_t recordLength = u8(10) | (u8(11) << 8);
  size_t offset = 1;
  for (size_t at = 32; at + 32 <= headerLength && bytes[at] != 0x0D; at += 32) {
    const std::string name(bytes.c_str() + at);
    if (name == field) {
      ASSERT_EQ(u8(at + 16), 1u) << field << " is not one byte long";
      bytes[at + 11] = 'L';
      for (size_t row = 0; row < values.size(); ++row)
        bytes.at(headerLength + row * recordLength + offset) = values[row];
      writeFile(dbfPath, bytes);
      return;
    }
    offset += u8(at + 16);
  }
  FAIL() << "no field " << field << " in " << dbfPath;
}

namespace {

// The features of ogrinfo's listing.
std::vector<OgrFeature> listedFeatures(const std::string& command) {
  ToolRun run = runTool(command);
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  std::vector<OgrFeature> features;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      OgrFeature feature;
      feature.fid = std::stol(line.substr(line.find("):") + 2));
      features.push_back(feature);
      continue;
    }
    // "  NAME (String) = Rome"
    if (features.empty() || line.rfind("  ", 0) != 0) continue;
    const size_t open = line.find(" (");
    const size_t equals = line.find(") = ");
    if (open == std::string::npos || equals == std::string::npos) continue;
    features.back().fields.emplace_back(line.substr(2, open - 2), line.substr(equals + 4));
  }
  return features;
}

}  // namespace

std::vector<OgrFeature> ogrFeatures(const std::string& dbfPath, const std::string& where) {
  std::string command = "ogrinfo -ro -al -q ";
  if (!where.empty()) command += "-where " + quoted(where) + " ";
  return listedFeatures(command + quoted(dbfPath));
}

std::vector<OgrFeature> ogrSqlFeatures(const std::string& folder, const std::string& sql) {
  return listedFeatures("ogrinfo -ro -q -sql " + quoted(sql) + " " + quoted(folder));
}

}  // namespace vemtest
