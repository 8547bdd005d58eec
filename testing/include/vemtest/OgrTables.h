// Small dBASE tables written by ogr2ogr for the tests of the table readers, and what ogrinfo
// reads from a table, so that the readers are judged by an outside implementation.
#pragma once
#include <string>
#include <vector>

namespace vemtest {

// One column of a table to write: its name, its ogr2ogr CSV type ("String(20)", "Integer(9)",
// "Integer64(10)", "Real(12.3)", "Date") and its values, one per row, as CSV cells (an empty
// cell is a null).
struct OgrColumn {
  std::string name;
  std::string type;
  std::vector<std::string> cells;
};

// Writes `folder`/`name`.dbf (with a .cpg) from the columns with ogr2ogr; `options` go to
// ogr2ogr as they are (e.g. "-lco ENCODING=CP1252"). Cells are UTF-8. ogr2ogr does not read a CSV
// file of one column: give two or more. A failure fails the test.
void writeOgrTable(const std::string& folder, const std::string& name, const std::vector<OgrColumn>& columns,
                   const std::string& options = std::string());

// Turns the one-byte numeric column `field` (written as Integer(1)) of a table into a logical
// column whose rows hold `values` ('T', 'F', '?', ...), in place.
void makeLogicalColumn(const std::string& dbfPath, const std::string& field, const std::string& values);

// A feature as ogrinfo lists it: its number (from 0) and its fields' texts in table order
// ("(null)" for a null).
struct OgrFeature {
  long fid = -1;
  std::vector<std::pair<std::string, std::string>> fields;
};

// The features ogrinfo reads from the table, restricted by an OGR SQL where clause when one is
// given. ogrinfo failing fails the test.
std::vector<OgrFeature> ogrFeatures(const std::string& dbfPath, const std::string& where = std::string());

// The features of an OGR SQL statement over the tables of `folder` (each table a layer named
// after its file, e.g. a LEFT JOIN of two tables). ogrinfo failing fails the test.
std::vector<OgrFeature> ogrSqlFeatures(const std::string& folder, const std::string& sql);

}  // namespace vemtest
