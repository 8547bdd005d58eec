// VemBinIndexBuilder: filing feature boxes into bins, collapsing small bins and writing the
// record file pair, renamed into place once complete.
#include "shapeaccess/VemBinIndexBuilder.h"

#include <unicode/fmtable.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <string>

#include "BinGrid.h"
#include "ByteOrder.h"
#include "FileIdentity.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemFrameworks.h"
#include "shapeaccess/CShpRecordFile.h"

namespace {

const int kEntrySize = static_cast<int>(sizeof(VemBinIndexBuilder::BinFeatureRec));
// The user header: the feature count and the extent as four doubles, all big-endian.
const int kUserHeaderSize = 36;

// A name beside `path` for writing it before it is renamed into place: a marker before the
// extension keeps the pairing rule of the index file ("roads.~4711-1.sbn" pairs with
// "roads.~4711-1.sbx").
CVemUString temporaryPath(const CVemUString& path) {
  static std::atomic<int> counter{0};
  const std::string marker = ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  CVemUString temp(path);
  const int32_t dot = temp.lastIndexOf(u'.');
  const int32_t separator = std::max(temp.lastIndexOf(u'/'), temp.lastIndexOf(u'\\'));
  const icu::UnicodeString insert = icu::UnicodeString::fromUTF8(marker);
  if (dot > separator) {
    temp.insert(dot, insert);
  } else {
    temp.append(insert);
  }
  return temp;
}

// Moves the written pair over the pair at `path` by renaming, so readers see the old files or
// the new ones, never a part. The index file goes first: should the main file then fail to
// move, the new index is removed again, and what stays is at most an old main file without
// its index, which opens as missing and is rebuilt, never a new index beside an old main file.
bool replacePair(const CVemUString& temp, const CVemUString& path) {
  const std::string tempMain = shapeaccess::systemPath(temp);
  const std::string tempIndex = shapeaccess::systemPath(CShpRecordFile::indexPathOf(temp));
  const std::string main = shapeaccess::systemPath(path);
  const std::string index = shapeaccess::systemPath(CShpRecordFile::indexPathOf(path));
  if (std::rename(tempIndex.c_str(), index.c_str()) != 0) return false;
  if (std::rename(tempMain.c_str(), main.c_str()) == 0) return true;
  std::remove(index.c_str());
  return false;
}

}  // namespace

int VemBinIndexBuilder::levelsFor(int n) {
  for (int levels = 2; levels <= 18; ++levels)
    if (int64_t{SMALL_BIN} * ((int64_t{1} << levels) - 1) >= n) return levels;
  return MAX_LEVELS;
}

VemBinIndexBuilder::VemBinIndexBuilder(int featureCount, const ERectangle& extent)
    : m_featureCount(std::max(featureCount, 0)), m_extent(extent) {
  m_sx = shapeaccess::gridScale(extent.Left(), extent.Right());
  m_sy = shapeaccess::gridScale(extent.Bottom(), extent.Top());
  m_levels = levelsFor(m_featureCount);
  try {
    m_bins.resize(size_t{1} << m_levels);
    m_items.reserve(static_cast<size_t>(m_featureCount));
    m_valid = true;
  } catch (const std::bad_alloc&) {
    m_valid = false;
  }
}

int VemBinIndexBuilder::getBinFeatureCount(int bin) const {
  return bin >= 1 && static_cast<size_t>(bin) < m_bins.size() ? m_bins[static_cast<size_t>(bin)].count : 0;
}

VemBinIndexBuilder::IntBox VemBinIndexBuilder::toGrid(const ERectangle& box) const {
  using shapeaccess::gridHigh;
  using shapeaccess::gridLow;
  return IntBox{static_cast<uint8_t>(gridLow(box.Left(), m_extent.Left(), m_sx)),
                static_cast<uint8_t>(gridLow(box.Bottom(), m_extent.Bottom(), m_sy)),
                static_cast<uint8_t>(gridHigh(box.Right(), m_extent.Left(), m_sx)),
                static_cast<uint8_t>(gridHigh(box.Top(), m_extent.Bottom(), m_sy))};
}

int VemBinIndexBuilder::FindBin(const IntBox& box) const {
  int lo[2] = {0, 0}, hi[2] = {256, 256};
  int bin = 1;
  for (int level = 2; level <= m_levels; ++level) {
    // Even levels halve x, odd levels y.
    const int axis = level % 2 == 0 ? 0 : 1;
    const int low = axis == 0 ? box.x0 : box.y0;
    const int high = axis == 0 ? box.x1 : box.y1;
    const int mid = (lo[axis] + hi[axis]) / 2;
    if (low > mid) {
      lo[axis] = mid;
      bin = 2 * bin;
    } else if (high > mid) {
      break;  // the box straddles the middle and stays in this bin
    } else {
      hi[axis] = mid;
      bin = 2 * bin + 1;
    }
  }
  return bin;
}

int VemBinIndexBuilder::AddFeature(int32_t feature, const ERectangle& box) {
  if (!m_valid || box.Left() > box.Right() || box.Bottom() > box.Top()) return 0;
  // The item array was sized for the announced features; more would not fit.
  if (m_items.size() >= static_cast<size_t>(m_featureCount)) return 0;
  Item item;
  item.box = toGrid(box);
  shapeaccess::storeI32(item.feature, feature, true);
  const int bin = FindBin(item.box);
  Bin& b = m_bins[static_cast<size_t>(bin)];
  item.next = b.first;
  m_items.push_back(item);
  b.first = static_cast<int32_t>(m_items.size() - 1);
  ++b.count;
  m_highest = std::max(m_highest, bin);
  return 1;
}

// Puts the child's list in front of the bin's own and empties the child.
void VemBinIndexBuilder::absorb(int into, int child) {
  Bin& c = m_bins[static_cast<size_t>(child)];
  if (c.count == 0) return;
  Bin& b = m_bins[static_cast<size_t>(into)];
  int32_t tail = c.first;
  while (m_items[static_cast<size_t>(tail)].next >= 0) tail = m_items[static_cast<size_t>(tail)].next;
  m_items[static_cast<size_t>(tail)].next = b.first;
  b.first = c.first;
  b.count += c.count;
  c = Bin();
}

void VemBinIndexBuilder::CollapseBins() {
  if (!m_valid) return;
  const int highest = m_highest;
  // A grandchild numbered `highest` or above counts as empty, as the stored format has it.
  auto emptyPair = [&](int first) {
    return first + 1 >= highest || (getBinFeatureCount(first) == 0 && getBinFeatureCount(first + 1) == 0);
  };
  for (int level = m_levels - 1; level >= 2; --level) {
    for (int i = 1 << (level - 1); i < (1 << level); ++i) {
      const int own = getBinFeatureCount(i);
      const int children = getBinFeatureCount(2 * i) + getBinFeatureCount(2 * i + 1);
      if (own < SMALL_BIN && children > 0 && own + children <= SMALL_BIN && emptyPair(4 * i) && emptyPair(4 * i + 2)) {
        absorb(i, 2 * i);
        absorb(i, 2 * i + 1);
      }
    }
  }
  while (m_highest > 0 && getBinFeatureCount(m_highest) == 0) --m_highest;
}

// Writes the pair at `path`: the user header, the bin table as record 0 (zeros first, the
// real table once every bin's first record is known), and each bin's features in records of
// at most RECORD_FEATURES entries.
int VemBinIndexBuilder::writeFiles(const CVemUString& path) {
  CShpRecordFile file(path);
  if (!file.create(FILE_VERSION, 0, CShpRecordFile::KIND_INDEXED, 0)) return 0;
  unsigned char header[kUserHeaderSize];
  shapeaccess::storeI32(header, m_featureCount, true);
  shapeaccess::storeDoubleBE(header + 4, m_extent.Left());
  shapeaccess::storeDoubleBE(header + 12, m_extent.Bottom());
  shapeaccess::storeDoubleBE(header + 20, m_extent.Right());
  shapeaccess::storeDoubleBE(header + 28, m_extent.Top());
  std::vector<unsigned char> table;
  std::vector<BinFeatureRec> records;
  try {
    table.assign(static_cast<size_t>(m_highest) * kEntrySize, 0);
    records.reserve(RECORD_FEATURES);
  } catch (const std::bad_alloc&) {
    file.close();
    return 0;
  }
  bool ok = file.setUserHeader(header, kUserHeaderSize) &&
            file.appendRecord(table.data(), static_cast<int>(table.size())) == 0;
  for (int bin = 1; ok && bin <= m_highest; ++bin) {
    const Bin& b = m_bins[static_cast<size_t>(bin)];
    if (b.count == 0) continue;
    unsigned char* entry = table.data() + static_cast<size_t>(bin - 1) * kEntrySize;
    shapeaccess::storeI32(entry, file.getRecordCount() + 1, true);
    shapeaccess::storeI32(entry + 4, b.count, true);
    for (int32_t item = b.first; ok && item >= 0;) {
      records.clear();
      for (; item >= 0 && records.size() < RECORD_FEATURES; item = m_items[static_cast<size_t>(item)].next) {
        const Item& it = m_items[static_cast<size_t>(item)];
        BinFeatureRec rec;
        rec.box[0] = it.box.x0;
        rec.box[1] = it.box.y0;
        rec.box[2] = it.box.x1;
        rec.box[3] = it.box.y1;
        std::copy(it.feature, it.feature + 4, rec.feature);
        records.push_back(rec);
      }
      ok = file.appendRecord(records.data(), static_cast<int>(records.size()) * kEntrySize) >= 0;
    }
  }
  ok = ok && file.writeRecord(0, table.data(), static_cast<int>(table.size()));
  return file.close() && ok ? 1 : 0;
}

int VemBinIndexBuilder::Finish(const CVemUString& path) {
  CollapseBins();
  CVemUString temp, tempIndex;
  try {
    temp = temporaryPath(path);
    tempIndex = CShpRecordFile::indexPathOf(temp);
    if (m_valid && writeFiles(temp) && replacePair(temp, path)) return 1;
  } catch (const std::bad_alloc&) {
    // Reported below like any other failure to write.
  }
  if (!temp.isEmpty()) {
    try {
      vemora_deleteFile(tempIndex);
      vemora_deleteFile(temp);
    } catch (const std::bad_alloc&) {
      // The temporary files stay; their names mark them as such and the message below is written.
    }
  }
  const icu::Formattable name(path);
  printMsg(VEM_MSG_ERROR, "shapeaccess", "msgBININDEXWRITEFAIL", &name);
  return 0;
}
