// CShpShapeFileImpl: opening a shapefile, reading its records and answering its feature-class
// calls.
#include "shapeaccess/CShpShapeFileImpl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ByteOrder.h"
#include "ShapeRecord.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/CVemString.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemInterfaceIds.h"
#include "corekit/VemStreamIo.h"
#include "corekit/VemThreads.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/IVemWorkspace.h"
#include "dbfaccess/CShpRelation.h"
#include "geoindexservice/GCIndexService.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CRTreeManager.h"
#include "shapeaccess/CShpCursorImpl.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpTree.h"
#include "shapeaccess/VemBinIndex.h"
#include "shapeaccess/VemBinIndexBuilder.h"
#include "unicode/fmtable.h"

namespace {

// The first line of a side file (".prj", ".cpg"), at most 1024 bytes with its terminator.
bool readFirstLine(const CVemUString& path, std::string& line) {
  FILE* file = vemora_fopen(path, "r");
  if (!file) return false;
  char buffer[1024];
  const bool got = vemora_fgets(buffer, sizeof buffer, file) != nullptr;
  vemora_fclose(file);
  if (got) line = buffer;
  return got;
}

void printPathMessage(const char* key, const CVemUString& text) {
  const icu::Formattable argument(text);
  printMsg(VEM_MSG_ERROR, "shapeaccess", key, &argument);
}

uint64_t ticksOf(unsigned long low, unsigned long high) { return (uint64_t{high} << 32) | (low & 0xffffffffu); }

ERectangle normalised(double x0, double y0, double x1, double y1) {
  return ERectangle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

CShpShapeFileImpl::CShpShapeFileImpl(const CVemUString& directory, const CVemUString& name, IVemWorkspace* workspace,
                                     const CVemUString& codePage, int shared, int attrIndex)
    : CShpShapeFileImpl(directory, name, workspace, CVemUString(), codePage, shared, attrIndex) {}

CShpShapeFileImpl::CShpShapeFileImpl(const CVemUString& directory, const CVemUString& name, IVemWorkspace* workspace,
                                     const CVemUString& gcIndexDirectory, const CVemUString& codePage, int shared,
                                     int attrIndex)
    : m_directory(directory),
      m_gcIndexDirectory(gcIndexDirectory),
      m_name(name),
      m_shapeFieldName("#SHAPE#"),
      m_codePage(codePage),
      m_shared(shared),
      m_attrIndex(attrIndex) {
  // The workspace hands out its default system with a reference, which this object keeps.
  if (workspace) m_coordSys.reset(workspace->getDefaultCoordSys());
}

CShpShapeFileImpl::~CShpShapeFileImpl() { close(); }

void* CShpShapeFileImpl::queryInterface(long id) {
  switch (id) {
    case IID_IVemDataset:
    case IID_IVemFeatureClass:
    case IID_IVemObject:
    case IID_IVemShapeFile:
    case IID_IVemTable:
      addRef();
      return static_cast<IVemShapeFile*>(this);
    default:
      return nullptr;
  }
}

IVemObject* CShpShapeFileImpl::clone() const {
  auto* copy = new CShpShapeFileImpl(m_directory, m_name, nullptr, m_codePage, m_shared, m_attrIndex);
  return static_cast<IVemShapeFile*>(copy);
}

CVemUString CShpShapeFileImpl::pathOf(const char* extension) const {
  CVemUString path(m_directory);
  path.addFile(m_name + extension);
  return path;
}

CVemUString CShpShapeFileImpl::getFullName() const {
  CVemUString path(m_directory);
  path.addFile(m_name);
  return path;
}

void CShpShapeFileImpl::close() {
  Virtualfclose(m_shx);
  Virtualfclose(m_shp);
  m_shx = nullptr;
  m_shp = nullptr;
  m_entries.clear();
  m_recordCount = 0;
  if (m_relation) m_relation->close();
  m_relation.reset();
  releaseRTree();
  if (m_binIndex) m_binIndex->Close();
  m_binIndex.reset();
}

void CShpShapeFileImpl::releaseRTree() {
  if (!m_rtree) return;
  VemLock lock(CRTreeManager::cacheMutex());
  CRTreeManager::instance().releaseRTree(m_rtree);
  m_rtree = nullptr;
}

void CShpShapeFileImpl::readProjection() {
  std::string line;
  if (!readFirstLine(pathOf(".prj"), line)) return;
  VemRef<CVemCoordSys> coordSys(new CVemCoordSys());
  // A text the projection engine cannot read still replaces the default: the file names the
  // data's system, and guessing another would place the features wrongly.
  coordSys->setCartomath_CoordSys(CVemString(line.c_str()));
  m_coordSys.reset(coordSys.detach());
}

void CShpShapeFileImpl::readCodePage() {
  std::string line;
  if (!readFirstLine(pathOf(".cpg"), line)) return;
  const char* blanks = " \t\r\n\f\v";
  const size_t first = line.find_first_not_of(blanks);
  const size_t last = line.find_last_not_of(blanks);
  m_codePage = first == std::string::npos ? CVemUString() : CVemUString(line.substr(first, last - first + 1).c_str());
}

int CShpShapeFileImpl::init(int flag) {
  close();
  m_lastError = 0;
  readProjection();
  readCodePage();

  m_relation.reset(new CShpRelation());
  m_relation->setCodePage(m_codePage);
  const CVemUString empty;
  const int opened =
      m_relation->open(m_directory, m_name, empty, CVemUString("#ALL#"), empty, empty, m_shared, flag, m_attrIndex);
  if (opened != 0) {
    if (opened != SHP_CHANGED) {
      const icu::Formattable argument(m_name);
      printMsg(VEM_MSG_ERROR, "shapeaccess", "msgDBFOPENFAIL", &argument);
    }
    return m_lastError = opened;
  }

  if (int code = openFiles(); code != 0) return m_lastError = code;

  bool haveIndex = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // A kept index written for another number of features belongs to another state of the
    // files: it is rebuilt once.
    if (int code = prepareBinIndex(haveIndex, attempt == 1); code != 0) return m_lastError = code;
    if (m_lastError == SHP_CHANGED) return SHP_CHANGED;
    if (!haveIndex) break;
    m_binIndex.reset(new VemBinIndex());
    const int code = m_binIndex->Open(pathOf(".sbn"), 1, m_shared);
    if (code != SHP_SUCCESS) {
      m_binIndex.reset();
      return m_lastError = code;
    }
    if (m_binIndex->getFeatureCount() == m_recordCount) break;
    m_binIndex->Close();
    m_binIndex.reset();
    haveIndex = false;
  }
  if (!haveIndex) {
    if (int code = fillRTree(); code != 0) return m_lastError = code;
  }
  ++m_initCount;
  return 0;
}

int CShpShapeFileImpl::openFiles() {
  const CVemUString paths[2] = {pathOf(".shx"), pathOf(".shp")};
  VirtualFileHandle* handles[2] = {&m_shx, &m_shp};
  for (int i = 0; i < 2; ++i) {
    *handles[i] = Virtualfopen(paths[i], "r", m_shared);
    if (!*handles[i]) {
      if (Virtualferror(nullptr) == SHP_CHANGED) return SHP_CHANGED;
      printPathMessage("msgOPENFAIL", paths[i]);
      return ERR_OPEN;
    }
  }
  CShpFileHeader* headers[2] = {&m_shpHeader, &m_shxHeader};
  VirtualFileHandle files[2] = {m_shp, m_shx};
  const CVemUString headerPaths[2] = {paths[1], paths[0]};
  for (int i = 0; i < 2; ++i) {
    const int code = headers[i]->read(files[i]);
    if (code == SHP_CHANGED) return SHP_CHANGED;
    if (code != SHP_SUCCESS) {
      printPathMessage("msgINVALIDHEADER", headerPaths[i]);
      return ERR_HEADER;
    }
  }
  m_shpLength = Virtualfilelength(m_shp);
  m_window.clear();
  unsigned long low = 0, high = 0;
  Virtualfwritetime(m_shp, &low, &high);
  m_shpWriteTime = ticksOf(low, high);
  const int code = loadShxEntries();
  if (code == ERR_HEADER) printPathMessage("msgINVALIDHEADER", paths[0]);
  return code;
}

int CShpShapeFileImpl::loadShxEntries() {
  // The record count is what the ".shx" header says; a header that claims more entries than the
  // file holds would make every later count a guess, so the file is refused.
  const int64_t words = m_shxHeader.getFileLength();
  const long realLength = Virtualfilelength(m_shx);
  if (words < CShpFileHeader::SIZE / 2 || realLength < 0 || words * 2 > realLength) return ERR_HEADER;
  const int64_t count = (words - CShpFileHeader::SIZE / 2) / 4;
  std::vector<unsigned char> bytes(static_cast<size_t>(count) * 8);
  if (count > 0) {
    if (Virtualfseek(m_shx, CShpFileHeader::SIZE, 0) != 0) return ERR_HEADER;
    if (Virtualfread(bytes.data(), 8, static_cast<size_t>(count), m_shx) != static_cast<size_t>(count))
      return Virtualferror(m_shx) == SHP_CHANGED ? static_cast<int>(SHP_CHANGED) : static_cast<int>(ERR_HEADER);
  }
  m_entries.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_entries[i].offset = 2 * static_cast<int64_t>(shapeaccess::loadI32(&bytes[8 * i], true));
    m_entries[i].length = 2 * static_cast<int64_t>(shapeaccess::loadI32(&bytes[8 * i + 4], true));
  }
  m_recordCount = static_cast<int>(count);
  return 0;
}

int CShpShapeFileImpl::prepareBinIndex(bool& haveIndex, bool rebuild) {
  const CVemUString sbnPath = pathOf(".sbn");
  VemLock lock(CRTreeManager::cacheMutex());
  unsigned long shpLow = 0, shpHigh = 0, sbnLow = 0, sbnHigh = 0;
  Virtualfwritetime(m_shp, &shpLow, &shpHigh);
  const int exists = VemBinIndex::IndexExists(sbnPath, &sbnLow, &sbnHigh);
  if (exists && !rebuild && ticksOf(shpLow, shpHigh) <= ticksOf(sbnLow, sbnHigh)) {
    haveIndex = true;
    return 0;
  }
  if (exists) VemBinIndex::DeleteIndex(sbnPath);
  const CShpBoundingBoxImpl& box = m_shpHeader.box();
  VemBinIndexBuilder builder(m_recordCount, normalised(box.getXMin(), box.getYMin(), box.getXMax(), box.getYMax()));
  for (int i = 1; i <= m_recordCount; ++i) {
    VemRef<IVemFeatureGeometry> geometry(readGeometry(i));
    if (m_lastError == SHP_CHANGED) return SHP_CHANGED;
    if (!geometry) continue;
    VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
    if (!envelope) continue;
    builder.AddFeature(i, normalised(envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                                     envelope->getY() + envelope->getHeight()));
  }
  // Finish writes the pair under temporary names and renames it into place, so another process
  // never opens a half-written index; in a read-only directory it fails and the R-tree serves.
  haveIndex = builder.isValid() && builder.Finish(sbnPath) == 1;
  return 0;
}

int CShpShapeFileImpl::fillRTree() {
  const CVemUString shpPath = pathOf(".shp");
  VemLock lock(CRTreeManager::cacheMutex());
  CRTreeManager& cache = CRTreeManager::instance();
  m_rtree = cache.getRTree(shpPath);
  if (m_rtree) return 0;
  m_rtree = cache.addRTree(shpPath);
  if (!m_rtree) return ERR_INDEX;
  for (int i = 1; i <= m_recordCount; ++i) {
    VemRef<IVemFeatureGeometry> geometry(readGeometry(i));
    if (m_lastError == SHP_CHANGED) {
      // A tree missing records must not stay cached for the next opener.
      cache.releaseRTree(m_rtree);
      m_rtree = nullptr;
      return SHP_CHANGED;
    }
    if (!geometry) continue;
    VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
    if (envelope && !m_rtree->insert(*envelope, i)) {
      cache.releaseRTree(m_rtree);
      m_rtree = nullptr;
      return ERR_INDEX;
    }
  }
  return 0;
}

const unsigned char* CShpShapeFileImpl::shpBytes(int64_t offset, int64_t length) const {
  constexpr int64_t kSmallestWindow = 512, kLargestWindow = 64 * 1024;
  if (m_shared) {
    unsigned long low = 0, high = 0;
    if (!Virtualfwritetime(m_shp, &low, &high) || ticksOf(low, high) != m_shpWriteTime) {
      m_lastError = SHP_CHANGED;
      return nullptr;
    }
  }
  const int64_t windowEnd = m_windowStart + static_cast<int64_t>(m_window.size());
  if (offset >= m_windowStart && offset + length <= windowEnd) return m_window.data() + (offset - m_windowStart);
  // Read ahead as far as the visits go: a record right behind the window (a scan, a dense query)
  // doubles the next window, a jump (a small query's scattered candidates) starts again from the
  // smallest, so records far apart cost no 64 KiB copy each.
  const bool near = offset >= m_windowStart && offset - windowEnd < kSmallestWindow;
  m_readAhead = near ? std::min(2 * m_readAhead, kLargestWindow) : kSmallestWindow;
  const int64_t size = std::min(std::max(length, m_readAhead), m_shpLength - offset);
  m_window.resize(static_cast<size_t>(size));
  m_windowStart = offset;
  if (Virtualfseek(m_shp, static_cast<long>(offset), 0) != 0 ||
      Virtualfread(m_window.data(), 1, m_window.size(), m_shp) != m_window.size()) {
    if (Virtualferror(m_shp) == SHP_CHANGED) m_lastError = SHP_CHANGED;
    m_window.clear();
    return nullptr;
  }
  return m_window.data();
}

IVemFeatureGeometry* CShpShapeFileImpl::readGeometry(int recordNumber) const {
  if (!m_shp || recordNumber < 1 || recordNumber > m_recordCount) return nullptr;
  const ShxEntry& entry = m_entries[static_cast<size_t>(recordNumber - 1)];
  // The entry must point at a whole record (8-byte framing and content) inside the real file.
  if (entry.offset < CShpFileHeader::SIZE || entry.length < 4 || entry.offset + 8 + entry.length > m_shpLength)
    return nullptr;
  const unsigned char* content = shpBytes(entry.offset + 8, entry.length);
  return content ? shapeaccess::geometryFromRecord(content, static_cast<size_t>(entry.length)) : nullptr;
}

int CShpShapeFileImpl::recordMeetsRectangle(int recordNumber, const shapeaccess::ShapeRectangle& rectangle,
                                            std::vector<CVemPt>& scratch) const {
  if (!m_shp || recordNumber < 1 || recordNumber > m_recordCount) return -1;
  const ShxEntry& entry = m_entries[static_cast<size_t>(recordNumber - 1)];
  if (entry.offset < CShpFileHeader::SIZE || entry.length < 4 || entry.offset + 8 + entry.length > m_shpLength)
    return -1;
  const unsigned char* content = shpBytes(entry.offset + 8, entry.length);
  return content ? shapeaccess::recordMeetsRectangle(content, static_cast<size_t>(entry.length), rectangle, scratch)
                 : -1;
}

CShpList* CShpShapeFileImpl::spatialSearch(const IVemEnvelope& envelope) const {
  const double x = envelope.getX(), y = envelope.getY();
  std::unique_ptr<CShpList> found;
  if (m_binIndex) {
    found.reset(new CShpList());
    const int code = m_binIndex->Search(normalised(x, y, x + envelope.getWidth(), y + envelope.getHeight()), *found);
    if (code < 0) {
      m_lastError = code;
      return nullptr;
    }
  } else if (m_rtree) {
    found.reset(m_rtree->search(envelope));
    if (!found) return nullptr;
  } else {
    return nullptr;
  }
  // An index written by another program may name features the ".shx" does not have.
  std::unique_ptr<CShpList> kept(new CShpList());
  found->reset();
  for (int32_t n = found->next(); n != -1; n = found->next()) {
    if (n >= 1 && n <= m_recordCount && !kept->insert(n)) return nullptr;
  }
  kept->sort();
  return kept.release();
}

IVemCursor* CShpShapeFileImpl::search(IVemQuery* query) const {
  if (!query) return nullptr;
  auto* self = const_cast<CShpShapeFileImpl*>(this);
  VemRef<CShpCursorImpl> cursor(new CShpCursorImpl(query, self));
  if (cursor->isValid()) return cursor.detach();
  cursor.reset();
  // The files changed (or were locked) since they were opened: the search opens them once more
  // and hands out the new cursor as it is.
  const int code = self->init(0);
  if (code == 0) return new CShpCursorImpl(query, self);
  if (code == SHP_CHANGED) {
    const icu::Formattable argument(getFullName());
    printMsg(VEM_MSG_ERROR, "shapeaccess", "msgQUERYCREATIONFAILED", &argument);
    sendMsg("shapeaccess", "msgQUERYCREATIONFAILED", &argument);
  }
  return nullptr;
}

IVemField* CShpShapeFileImpl::getField(const CVemUString& name) const {
  if (!m_relation) return nullptr;
  VemRef<IVemFieldCollection> fields(m_relation->getFields());
  if (!fields) return nullptr;
  const int index = fields->find(name);
  return index < 0 ? nullptr : fields->get(index);
}

IVemField* CShpShapeFileImpl::getField(int index) const {
  if (!m_relation) return nullptr;
  VemRef<IVemFieldCollection> fields(m_relation->getFields());
  return fields ? fields->get(index) : nullptr;
}

int CShpShapeFileImpl::getFieldCount() const {
  if (!m_relation) return 0;
  VemRef<IVemFieldCollection> fields(m_relation->getFields());
  return fields ? fields->getCount() : 0;
}

IVemFieldCollection* CShpShapeFileImpl::getFields() const { return m_relation ? m_relation->getFields() : nullptr; }

IVemRow* CShpShapeFileImpl::getRecord(int recordNumber, CVemUString& subFields) const {
  if (!m_relation) return nullptr;
  if (m_relation->go(recordNumber) != 0) {
    m_lastError = m_relation->getLastError();
    return nullptr;
  }
  VemRef<IVemFieldCollection> fields(m_relation->getFields());
  if (!fields) return nullptr;
  VemRef<CVemVariantCollection> values(new CVemVariantCollection(fields->getCount()));
  if (!m_relation->readFields(*values)) {
    m_lastError = m_relation->getLastError();
    return nullptr;
  }
  CVemUStringArray names;
  subFields.parse(u' ', names);
  std::vector<CVemUString> wanted;
  for (long i = 0; i < names.getCount(); ++i) {
    if (!names.get(i).isEmpty()) wanted.push_back(names.get(i));
  }
  const bool all = wanted.size() == 1 && wanted[0] == CVemUString("#ALL#");
  VemRef<IVemFeatureGeometry> geometry(readGeometry(recordNumber));
  if (!geometry) return nullptr;
  const bool shapeWanted = all || std::find(wanted.begin(), wanted.end(), m_shapeFieldName) != wanted.end();
  const int shapeSlot = m_relation->getShapeFieldNumber();
  if (shapeWanted && shapeSlot >= 0) {
    VemRef<CVemVariant> shape(new CVemVariant(geometry.get()));
    values->set(shapeSlot, shape.get());
  }
  VemRef<IVemRow> row;
  if (all) {
    row.reset(new CVemRowImpl(*fields, *values));
  } else {
    std::vector<int> kept;
    for (int i = 0; i < fields->getCount(); ++i) {
      VemRef<IVemField> field(fields->get(i));
      if (field && std::find(wanted.begin(), wanted.end(), field->getName()) != wanted.end()) kept.push_back(i);
    }
    VemRef<CVemFieldCollectionImpl> keptFields(new CVemFieldCollectionImpl(static_cast<int>(kept.size())));
    VemRef<CVemVariantCollection> keptValues(new CVemVariantCollection(static_cast<long>(kept.size())));
    for (size_t k = 0; k < kept.size(); ++k) {
      VemRef<IVemField> field(fields->get(kept[k]));
      VemRef<CVemVariant> value(values->get(kept[k]));
      keptFields->set(static_cast<int>(k), field.get());
      keptValues->set(static_cast<long>(k), value.get());
    }
    row.reset(new CVemRowImpl(*keptFields, *keptValues));
  }
  return new CVemFeatureImpl(row.get(), geometry.get());
}

long CShpShapeFileImpl::getRecCount(IVemQuery* query) {
  if (!query) return m_recordCount;
  // Counting needs no attribute values: the row id alone keeps the relation's reads small.
  const CVemUString saved = query->getSubFields();
  query->setSubFields(CVemUString("#ID#"));
  long count = 0;
  VemRef<IVemCursor> cursor(search(query));
  while (cursor && cursor->hasMore()) {
    VemRef<IVemData> data(cursor->next());
    if (data) ++count;
  }
  query->setSubFields(saved);
  return count;
}

void CShpShapeFileImpl::setCoordSys(IVemCoordSys* coordSys) {
  if (coordSys) m_coordSys.assignShared(coordSys);
}

VemFeatureType CShpShapeFileImpl::getFeatureType() const {
  return shapeaccess::featureTypeOf(m_shpHeader.getShapeType());
}

IVemGCIndexService* CShpShapeFileImpl::getGCIndexService(const char* indexName, int mode) {
  CVemUString directory = m_gcIndexDirectory.isEmpty() ? m_directory : m_gcIndexDirectory;
  return createGCIndexService(this, directory, indexName, mode);
}

IVemGCIndexService* CShpShapeFileImpl::getGCIndexService2(CVemUString& indexDirectory, const char* indexName,
                                                          int mode) {
  if (indexDirectory.isEmpty()) return getGCIndexService(indexName, mode);
  return createGCIndexService(this, indexDirectory, indexName, mode);
}
