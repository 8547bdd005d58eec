// CVemGCIndexDescriptor: a geocoding index descriptor (".xrf"): the index file and the index
// entries read from it, with the matcher handles through which the entries open, fill and close
// their indexes. It has no lock of its own: the geocoding index service serialises every build
// and every search of a descriptor.
#pragma once
#include <memory>
#include <vector>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "geoindexservice/CVemGCIndexEntry.h"
#include "geoindexservice/geoindexservice_export.h"
#include "matcher/Matcher.h"

class IVemRow;

class GEOINDEXSERVICE_EXPORT CVemGCIndexDescriptor {
 public:
  // Empty, with a matcher library handle and a master index of its own.
  CVemGCIndexDescriptor();
  ~CVemGCIndexDescriptor();
  CVemGCIndexDescriptor(const CVemGCIndexDescriptor&) = delete;
  CVemGCIndexDescriptor& operator=(const CVemGCIndexDescriptor&) = delete;

  // Reads the file `path` + ".xrf" (messages in the "geoindexservice" bundle at VEM_MSG_ERROR).
  // The index file is resolved inside the descriptor's folder; a name that leaves it is refused.
  // False, with no entries, on any failure.
  bool load(const CVemString& path);
  // The descriptor file that was read (the path with ".xrf").
  const CVemString& getDescriptorPath() const { return m_descriptorPath; }
  // The index file: the `indexfile` attribute resolved inside the descriptor's folder.
  const CVemString& getIndexFile() const { return m_indexFile; }
  // The definition text of the matcher over `indexFile`: "FILE <indexFile>\n", one entry line
  // each, "END" without a line break.
  CVemString definitionText(const CVemString& indexFile) const;
  // Opens every entry's index (see CVemGCIndexEntry::open); true only when there is an entry and
  // every one opened. The entries opened before a failure stay open until closeIndexes.
  bool openIndexes(long recordCount);
  void appendFieldNames(CVemUString& text) const;
  void insertRow(IVemRow* row, long featureId);
  // Closes every entry; false when the index file could not be written.
  bool closeIndexes();
  void getMatcherHandles(MTCH_Library*& library, MTCH_MasterIndex*& master) const;
  // Null outside 0 .. count-1.
  CVemGCIndexEntry* getEntry(int position) const;
  int getEntryCount() const { return static_cast<int>(m_entries.size()); }

 private:
  void clearEntries() { m_entries.clear(); }

  MTCH_Library* m_library;
  MTCH_MasterIndex* m_master;
  CVemString m_descriptorPath;
  CVemString m_indexFile;
  std::vector<std::unique_ptr<CVemGCIndexEntry>> m_entries;
};
