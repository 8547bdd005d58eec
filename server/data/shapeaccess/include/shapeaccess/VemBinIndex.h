// VemBinIndex: reads the bin spatial index of a shapefile (the ".sbn" file and its ".sbx"
// index) and answers rectangle searches with feature numbers.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "corekit/VemMemory.h"
#include "shapeaccess/CShpRecordFile.h"
#include "shapeaccess/shapeaccess_export.h"

class CShpList;

// Used by one thread at a time.
class SHAPEACCESS_EXPORT VemBinIndex {
 public:
  VEM_CLASS_ALLOCATOR

  // A search box on the 256-step grid.
  struct SearchBox {
    int x0, y0, x1, y1;
  };

  VemBinIndex();
  ~VemBinIndex();
  VemBinIndex(const VemBinIndex&) = delete;
  VemBinIndex& operator=(const VemBinIndex&) = delete;

  // Opens the pair at `path` (the ".sbn" file) read-only (`watch` as in Virtualfopen), reads the feature count and the
  // extent (four doubles with `doubleExtent` set, else four floats) and the whole bin table.
  // SHP_SUCCESS, or the record file's error (SHP_FAILURE for a missing or malformed pair,
  // SHP_CHANGED for a locked or
  // changed one).
  int Open(const CVemUString& path, int doubleExtent, int watch);
  // Appends to `list` the numbers of the features whose grid boxes overlap the rectangle's; a
  // rectangle holding the whole extent answers 1 to n without reading the file. The count
  // appended, or a negative code: the record file's error, or SHP_FAILURE for a bin table entry or a
  // record that does not fit the file (the search then stops). The list is not sorted.
  int Search(const ERectangle& rect, CShpList& list);
  void Close();

  // The feature count of the index header; the shapefile compares it with its own record
  // count before it trusts the index (a whole-extent search answers that many numbers).
  int getFeatureCount() const { return m_featureCount; }
  const ERectangle& getExtent() const { return m_extent; }
  // The rectangle's box on the grid, as Search uses it.
  SearchBox toGrid(const ERectangle& rect) const;

  // Non-zero when the pair at `path` opens; the ".sbn" file's last-write time goes to `low`
  // and `high` when both are given.
  static int IndexExists(const CVemUString& path, unsigned long* low, unsigned long* high);
  // Deletes the ".sbn" file and, when that succeeded, its index file; non-zero when both are
  // gone.
  static int DeleteIndex(const CVemUString& path);

 private:
  struct Bin {
    int32_t firstRecord;  // 1-based record number
    int32_t count;
    // One past the bin's last record (0-based), found at open from the record lengths; -1 for
    // a bin whose records run past the file or into an earlier bin's.
    int32_t endRecord;
  };

  SHAPEACCESS_NO_EXPORT void assignRecordRuns(const std::vector<int64_t>& entriesBefore);
  SHAPEACCESS_NO_EXPORT int searchCell(int bin, int depth, SearchBox cell, const SearchBox& query, CShpList& list);
  SHAPEACCESS_NO_EXPORT int readBin(int bin, const SearchBox& query, CShpList& list);

  std::unique_ptr<CShpRecordFile> m_file;
  int m_featureCount = 0;
  ERectangle m_extent;
  double m_sx = 255, m_sy = 255;
  std::vector<Bin> m_bins;  // entry b - 1 is bin b
  std::vector<unsigned char> m_buffer;
};
