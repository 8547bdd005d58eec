// CShpShapeFileImpl: one shapefile of a directory (".shp", ".shx", ".dbf", optional ".prj" and
// ".cpg", and a spatial index: the bin index pair or a shared in-memory R-tree) seen as a feature
// class.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "coordsys/IVemCoordSys.h"
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "dataobjects/IVemTable.h"
#include "shapeaccess/CShpFileHeader.h"
#include "shapeaccess/ShapeRectangleRelation.h"
#include "shapeaccess/VirtualFile.h"
#include "shapeaccess/shapeaccess_export.h"

class CShpList;
class CShpRelation;
class CShpTree;
class IVemFeatureGeometry;
class IVemWorkspace;
class VemBinIndex;

// Used by the thread that owns its workspace. The virtual files and the R-tree cache it shares
// with other shapefile objects guard themselves.
class SHAPEACCESS_EXPORT CShpShapeFileImpl : public IVemShapeFile {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Codes of a failed open besides SHP_CHANGED and the relation's codes.
  enum : int { ERR_OPEN = -1, ERR_HEADER = -3, ERR_INDEX = -4 };

  // Both take the workspace's default coordinate system (null without a workspace).
  CShpShapeFileImpl(const CVemUString& directory, const CVemUString& name, IVemWorkspace* workspace,
                    const CVemUString& codePage, int shared, int attrIndex);
  CShpShapeFileImpl(const CVemUString& directory, const CVemUString& name, IVemWorkspace* workspace,
                    const CVemUString& gcIndexDirectory, const CVemUString& codePage, int shared, int attrIndex);
  CShpShapeFileImpl(const CShpShapeFileImpl&) = delete;
  CShpShapeFileImpl& operator=(const CShpShapeFileImpl&) = delete;

  // Opens everything: projection, code page, table, ".shx" and ".shp" with their headers, the bin
  // index (kept, or rebuilt when missing or older than the ".shp") or else the shared R-tree.
  // 0; SHP_CHANGED when a file is locked or changed; else the relation's or an ERR_ code.
  // `flag` goes to the relation's open: 1 when the workspace opens, 0 when a query re-opens.
  int init(int flag);

  // IVemObject: 4, 9, 24, 37 and 42 answer this object. clone gives a new, unopened shapefile
  // of the same files without a coordinate system or geocoding index directory.
  void* queryInterface(long id) override;
  IVemObject* clone() const override;

  void addDataListener(IVemDataListener*) override {}
  void removeDataListener(IVemDataListener*) override {}
  const CVemUString& getName() const override { return m_name; }

  // A cursor for the query; one re-open of the files when the first cursor reports itself
  // invalid. Null for a null query or when the re-open fails.
  IVemCursor* search(IVemQuery* query) const override;

  IVemField* getField(const CVemUString& name) const override;
  IVemField* getField(int index) const override;
  int getFieldCount() const override;
  IVemFieldCollection* getFields() const override;
  // The feature of record `recordNumber` (1-based) with the fields named in `subFields`; null
  // when the record cannot be read or has no geometry.
  IVemRow* getRecord(int recordNumber, CVemUString& subFields) const override;
  // The record count for a null query, else the number of features the query's cursor yields.
  long getRecCount(IVemQuery* query) override;

  IVemEnvelope* getExtent() const override { return m_shpHeader.getBox(); }
  IVemCoordSys* getCoordSys() override { return m_coordSys.shareRef(); }
  void setCoordSys(IVemCoordSys* coordSys) override;
  VemFeatureType getFeatureType() const override;
  const CVemUString& getShapeFieldName() const override { return m_shapeFieldName; }
  IVemGCIndexService* getGCIndexService(const char* indexName, int mode) override;
  IVemGCIndexService* getGCIndexService2(CVemUString& indexDirectory, const char* indexName, int mode) override;

  // Closes the files, the table and the spatial index.
  void close() override;
  int getFeatureCount() const override { return m_recordCount; }
  void reset() override {}
  int getNumRecords() const { return m_recordCount; }

  // The geometry of record `recordNumber` (1-based) with a reference, or null: outside the
  // records, a null shape, or an entry or record that does not fit its file (then
  // "msgNOGEOMETRYREAD" is the caller's to write). A change of a watched file sets the last
  // error to SHP_CHANGED.
  IVemFeatureGeometry* readGeometry(int recordNumber) const;
  // Whether the shape of record `recordNumber` meets the rectangle, decided on the record's
  // coordinates (see shapeaccess::recordMeetsRectangle): 1, 0, or -1 when the record holds no
  // readable shape, with the same checks and SHP_CHANGED as readGeometry.
  SHAPEACCESS_NO_EXPORT int recordMeetsRectangle(int recordNumber, const shapeaccess::ShapeRectangle& rectangle,
                                                 std::vector<CVemPt>& scratch) const;
  // A new, sorted list of the numbers of the records whose index boxes meet the envelope's
  // rectangle, each within 1 to the record count; null without an index or when the bin index
  // fails (its code becomes the last error).
  CShpList* spatialSearch(const IVemEnvelope& envelope) const;

  const CVemUString& getPath() const { return m_directory; }
  const CVemUString& getCodePage() const { return m_codePage; }
  int getLastError() const { return m_lastError; }
  int hasError() const { return m_lastError != 0; }
  int getInitCount() const { return m_initCount; }
  int isShared() const { return m_shared; }
  int isAttrIndexUsed() const { return m_attrIndex; }
  // The directory joined with the base name, as messages show it.
  CVemUString getFullName() const;
  // Whether the spatial index in use is the bin index pair (else the shared R-tree).
  bool usesBinIndex() const { return m_binIndex != nullptr; }
  const CShpRelation* getRelation() const { return m_relation.get(); }

 protected:
  ~CShpShapeFileImpl() override;

 private:
  SHAPEACCESS_NO_EXPORT CVemUString pathOf(const char* extension) const;
  SHAPEACCESS_NO_EXPORT void readProjection();
  SHAPEACCESS_NO_EXPORT void readCodePage();
  SHAPEACCESS_NO_EXPORT int openFiles();
  SHAPEACCESS_NO_EXPORT int loadShxEntries();
  // Keeps an up-to-date ".sbn" (haveIndex set) or writes a new one; `rebuild` writes it anew
  // whatever its age.
  SHAPEACCESS_NO_EXPORT int prepareBinIndex(bool& haveIndex, bool rebuild);
  SHAPEACCESS_NO_EXPORT int fillRTree();
  SHAPEACCESS_NO_EXPORT void releaseRTree();
  // The `length` bytes at `offset` of the ".shp", from the window or after refilling it; null
  // when they cannot be read (the last error takes a change of the file).
  SHAPEACCESS_NO_EXPORT const unsigned char* shpBytes(int64_t offset, int64_t length) const;

  struct ShxEntry {
    int64_t offset;  // bytes
    int64_t length;  // content bytes
  };

  CShpTree* m_rtree = nullptr;
  std::unique_ptr<VemBinIndex> m_binIndex;
  VirtualFileHandle m_shp = nullptr;
  VirtualFileHandle m_shx = nullptr;
  CShpFileHeader m_shxHeader;
  CShpFileHeader m_shpHeader;
  int64_t m_shpLength = 0;
  std::vector<ShxEntry> m_entries;
  int m_recordCount = 0;
  std::unique_ptr<CShpRelation> m_relation;
  VemRef<IVemCoordSys> m_coordSys;
  CVemUString m_directory;
  CVemUString m_gcIndexDirectory;
  CVemUString m_name;
  CVemUString m_shapeFieldName;
  CVemUString m_codePage;
  mutable int m_lastError = 0;
  int m_initCount = 0;
  int m_shared = 0;
  int m_attrIndex = 0;
  // Records are read through a read-ahead window of the ".shp": a query visits its candidates in
  // file order, so one read serves many records.
  mutable std::vector<unsigned char> m_window;
  mutable int64_t m_windowStart = 0;
  mutable int64_t m_readAhead = 0;
  // The ".shp" last-write time at open: a watched file served from the window is still checked
  // for a rewrite before each record.
  uint64_t m_shpWriteTime = 0;
};
