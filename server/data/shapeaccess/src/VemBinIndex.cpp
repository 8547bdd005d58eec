// VemBinIndex: the bin table in memory and a descent through the cells that meet the query,
// reading only their bins' records.
#include "shapeaccess/VemBinIndex.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "BinGrid.h"
#include "ByteOrder.h"
#include "shapeaccess/CShpList.h"

namespace {

const int kEntrySize = 8;

bool overlaps(const VemBinIndex::SearchBox& a, const VemBinIndex::SearchBox& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

}  // namespace

VemBinIndex::VemBinIndex() = default;
VemBinIndex::~VemBinIndex() = default;

void VemBinIndex::Close() {
  m_file.reset();
  m_featureCount = 0;
  std::vector<Bin>().swap(m_bins);
}

int VemBinIndex::Open(const CVemUString& path, int doubleExtent, int watch) {
  Close();
  // The class allocator answers null when memory runs out.
  m_file.reset(new CShpRecordFile(path));
  if (!m_file) return SHP_FAILURE;
  int rc = m_file->open(CShpRecordFile::KIND_INDEXED, watch);
  if (rc != SHP_SUCCESS) {
    Close();
    return rc;
  }
  const bool big = m_file->isBigEndian();
  unsigned char header[CShpRecordFile::USER_HEADER_SIZE];
  m_file->getUserHeader(header, sizeof header);
  m_featureCount = shapeaccess::loadI32(header, big);
  if (doubleExtent) {
    m_extent = ERectangle(shapeaccess::loadDouble(header + 4, big), shapeaccess::loadDouble(header + 12, big),
                          shapeaccess::loadDouble(header + 20, big), shapeaccess::loadDouble(header + 28, big));
  } else {
    m_extent = ERectangle(shapeaccess::loadFloat(header + 4, big), shapeaccess::loadFloat(header + 8, big),
                          shapeaccess::loadFloat(header + 12, big), shapeaccess::loadFloat(header + 16, big));
  }
  m_sx = shapeaccess::gridScale(m_extent.Left(), m_extent.Right());
  m_sy = shapeaccess::gridScale(m_extent.Bottom(), m_extent.Top());
  // An extent that is no box (inverted, or not numbers) marks a damaged header. The bin table
  // is record 0; its length is checked against the file before it is read.
  const bool box = m_extent.Left() <= m_extent.Right() && m_extent.Bottom() <= m_extent.Top() &&
                   std::isfinite(m_extent.Width()) && std::isfinite(m_extent.Height());
  rc = m_featureCount < 0 || !box || m_file->checkRecord(0) != SHP_SUCCESS ? SHP_FAILURE : SHP_SUCCESS;
  if (rc == SHP_SUCCESS) {
    const int length = m_file->getRecordLength(0);
    try {
      m_buffer.resize(static_cast<size_t>(length));
      rc = m_file->readRecord(0, m_buffer.data(), length);
      const size_t count =
          rc == SHP_SUCCESS && !m_file->lastRecordEmpty() ? static_cast<size_t>(length / kEntrySize) : 0;
      m_bins.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const unsigned char* e = m_buffer.data() + i * kEntrySize;
        m_bins[i] = Bin{shapeaccess::loadI32(e, big), shapeaccess::loadI32(e + 4, big), 0};
      }
      // The entries of the records before each record, from the index's lengths.
      const int records = m_file->getRecordCount();
      std::vector<int64_t> entriesBefore(static_cast<size_t>(records) + 1, 0);
      for (int i = 0; i < records; ++i)
        entriesBefore[static_cast<size_t>(i) + 1] =
            entriesBefore[static_cast<size_t>(i)] + m_file->getRecordLength(i) / kEntrySize;
      assignRecordRuns(entriesBefore);
    } catch (const std::bad_alloc&) {
      rc = SHP_FAILURE;
    }
  }
  if (rc != SHP_SUCCESS) {
    Close();
    return rc;
  }
  return SHP_SUCCESS;
}

// Gives each bin the run of records that holds its count of entries. The writer stores the
// bins' runs one after the other in bin order; a run that passes the last record or starts
// inside an earlier bin's run marks a damaged bin, whose search fails. So no search reads a
// record twice, however the table is damaged.
void VemBinIndex::assignRecordRuns(const std::vector<int64_t>& entriesBefore) {
  const int64_t records = static_cast<int64_t>(entriesBefore.size()) - 1;
  int64_t nextFree = 1;  // record 0 is the bin table
  for (Bin& b : m_bins) {
    if (b.count < 1) continue;
    const int64_t first = int64_t{b.firstRecord} - 1;
    b.endRecord = -1;
    if (first < nextFree || first >= records) continue;
    const auto end = std::lower_bound(entriesBefore.begin() + first + 1, entriesBefore.end(),
                                      entriesBefore[static_cast<size_t>(first)] + b.count);
    if (end == entriesBefore.end()) continue;
    b.endRecord = static_cast<int32_t>(end - entriesBefore.begin());
    nextFree = b.endRecord;
  }
}

VemBinIndex::SearchBox VemBinIndex::toGrid(const ERectangle& rect) const {
  using shapeaccess::gridHigh;
  using shapeaccess::gridLow;
  return SearchBox{gridLow(rect.Left(), m_extent.Left(), m_sx), gridLow(rect.Bottom(), m_extent.Bottom(), m_sy),
                   gridHigh(rect.Right(), m_extent.Left(), m_sx), gridHigh(rect.Top(), m_extent.Bottom(), m_sy)};
}

int VemBinIndex::Search(const ERectangle& rect, CShpList& list) {
  if (!m_file) return SHP_FAILURE;
  if (m_extent.Left() >= rect.Left() && m_extent.Bottom() >= rect.Bottom() && m_extent.Right() <= rect.Right() &&
      m_extent.Top() <= rect.Top()) {
    // Every feature, without reading the file: also those the index never filed.
    for (int32_t n = 1; n <= m_featureCount; ++n)
      if (!list.insert(n)) return SHP_FAILURE;
    return m_featureCount;
  }
  if (!m_extent.Intersects(rect)) return 0;
  const int before = list.getCount();
  const int rc = searchCell(1, 0, SearchBox{0, 0, 255, 255}, toGrid(rect), list);
  return rc < 0 ? rc : list.getCount() - before;
}

// Visits the cell of `bin`, cut from its parent's cell on x at odd depths and on y at even
// ones, and its children while the cells meet the query.
int VemBinIndex::searchCell(int bin, int depth, SearchBox cell, const SearchBox& query, CShpList& list) {
  const int64_t bins = static_cast<int64_t>(m_bins.size());
  if (bin > bins) return 0;
  if (depth > 0) {
    int& lo = depth % 2 ? cell.x0 : cell.y0;
    int& hi = depth % 2 ? cell.x1 : cell.y1;
    const int mid = lo + (hi - lo) / 2;
    if (bin % 2 == 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  if (!overlaps(cell, query)) return 0;
  int rc = readBin(bin, query, list);
  if (rc < 0 || int64_t{bin} * 2 > bins) return rc < 0 ? rc : 0;
  rc = searchCell(bin * 2, depth + 1, cell, query, list);
  if (rc < 0) return rc;
  return searchCell(bin * 2 + 1, depth + 1, cell, query, list);
}

// Reads the bin's records from its first until its count of entries was seen, keeping the
// features whose grid boxes meet the query.
int VemBinIndex::readBin(int bin, const SearchBox& query, CShpList& list) {
  const Bin& b = m_bins[static_cast<size_t>(bin - 1)];
  if (b.count < 1) return SHP_SUCCESS;
  if (b.endRecord < 0) return SHP_FAILURE;
  const bool big = m_file->isBigEndian();
  int64_t seen = 0;
  for (int record = b.firstRecord - 1; seen < b.count && record < b.endRecord; ++record) {
    if (m_file->checkRecord(record) != SHP_SUCCESS) return SHP_FAILURE;
    const int length = m_file->getRecordLength(record);
    try {
      if (m_buffer.size() < static_cast<size_t>(length)) m_buffer.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
      return SHP_FAILURE;
    }
    const int rc = m_file->readRecord(record, m_buffer.data(), length);
    if (rc != SHP_SUCCESS) return rc;
    const int entries = m_file->lastRecordEmpty() ? 0 : length / kEntrySize;
    for (int i = 0; i < entries; ++i) {
      const unsigned char* e = m_buffer.data() + static_cast<size_t>(i) * kEntrySize;
      const uint32_t box = shapeaccess::loadU32(e, big);
      const SearchBox grid{static_cast<int>(box >> 24), static_cast<int>((box >> 16) & 0xff),
                           static_cast<int>((box >> 8) & 0xff), static_cast<int>(box & 0xff)};
      if (!overlaps(grid, query)) continue;
      const int32_t feature = shapeaccess::loadI32(e + 4, big);
      // Feature numbers are the shapefile's records 1 to n; any other is a damaged index.
      if (feature < 1 || feature > m_featureCount) return SHP_FAILURE;
      if (!list.insert(feature)) return SHP_FAILURE;
    }
    seen += entries;
  }
  // Records shorter than the index said: the bin's entries are not all there.
  return seen < b.count ? SHP_FAILURE : SHP_SUCCESS;
}

int VemBinIndex::IndexExists(const CVemUString& path, unsigned long* low, unsigned long* high) {
  CShpRecordFile file(path);
  if (file.open(CShpRecordFile::KIND_INDEXED, 0) != SHP_SUCCESS) return 0;
  if (low && high) file.getLastWriteTime(*low, *high);
  return 1;
}

int VemBinIndex::DeleteIndex(const CVemUString& path) {
  CShpRecordFile file(path);
  return file.deleteFiles();
}
