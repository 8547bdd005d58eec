// VemBinIndexBuilder: writes the bin spatial index of a shapefile (the ".sbn" file and its
// ".sbx" index) from the features' bounding boxes.
#pragma once
#include <cstdint>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "corekit/VemMemory.h"
#include "shapeaccess/shapeaccess_export.h"

// Used by one thread at a time.
class SHAPEACCESS_EXPORT VemBinIndexBuilder {
 public:
  VEM_CLASS_ALLOCATOR

  enum : int {
    // Features per bin record of the file.
    RECORD_FEATURES = 100,
    // A bin with fewer features may take up its children's when they are small too.
    SMALL_BIN = 8,
    MAX_LEVELS = 19,
    FILE_VERSION = -400,
  };

  // A feature box on the 256-step grid.
  struct IntBox {
    uint8_t x0, y0, x1, y1;
  };
  // One 8-byte entry of a bin record: the grid box, then the feature number (big-endian).
  struct BinFeatureRec {
    uint8_t box[4];
    uint8_t feature[4];
  };

  // Sizes the tree and the item array for `featureCount` features over `extent`; a negative
  // count is taken as 0. isValid() tells whether the arrays could be made.
  VemBinIndexBuilder(int featureCount, const ERectangle& extent);

  bool isValid() const { return m_valid; }
  int getLevels() const { return m_levels; }
  // The number of bins the tree has room for, 2^levels - 1.
  int getBinCount() const { return static_cast<int>(m_bins.size()) - 1; }
  // The highest bin that holds features.
  int getHighestBin() const { return m_highest; }
  // The features filed in a bin so far.
  int getBinFeatureCount(int bin) const;

  // Files the feature in the smallest bin that contains its grid box. 1; 0 (nothing added)
  // for an inverted box, a builder that is not valid, or once the item array holds as many
  // features as were announced.
  int AddFeature(int32_t feature, const ERectangle& box);
  // Moves small bins into their parents, then writes the file pair at `path` (the ".sbn"
  // file) under temporary names in the same folder and renames both into place, so a reader
  // never opens a half-written index. 1; 0 when a file could not be written or renamed (an
  // error message names the path and nothing is left behind).
  int Finish(const CVemUString& path);

  // The grid box of a feature box, as the writer stores it.
  IntBox toGrid(const ERectangle& box) const;
  // The bin of a grid box: the root, descending while the box lies in one half.
  int FindBin(const IntBox& box) const;
  // Moves small bins into their parents (Finish calls it).
  void CollapseBins();

  // The number of tree levels for n features: the smallest L from 2 to 18 with
  // 8 (2^L - 1) >= n, else MAX_LEVELS.
  static int levelsFor(int n);

 private:
  struct Bin {
    int32_t first = -1;  // item index of the head of the bin's list
    int32_t count = 0;
  };
  struct Item {
    IntBox box;
    uint8_t feature[4];  // big-endian, as written
    int32_t next;
  };

  SHAPEACCESS_NO_EXPORT void absorb(int into, int child);
  SHAPEACCESS_NO_EXPORT int writeFiles(const CVemUString& path);

  bool m_valid = false;
  int m_featureCount = 0;
  ERectangle m_extent;
  double m_sx = 255, m_sy = 255;
  int m_levels = 2;
  std::vector<Bin> m_bins;  // index 0 unused
  int m_highest = 0;
  std::vector<Item> m_items;
};
