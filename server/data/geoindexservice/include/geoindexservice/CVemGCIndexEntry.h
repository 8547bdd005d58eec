// CVemGCIndexEntry: one INDEX element of a geocoding index descriptor: its name, sequence
// number, kind and duplicate rule, the fields whose values are its keys, and its open index in
// the matcher.
#pragma once
#include <xercesc/util/XercesDefs.hpp>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "geoindexservice/geoindexservice_export.h"
#include "matcher/Matcher.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

class IVemRow;

// The stamp that every index file of this product carries: a file built by another product is
// not opened.
GEOINDEXSERVICE_EXPORT extern const char* const kGCIndexProductStamp;

class GEOINDEXSERVICE_EXPORT CVemGCIndexEntry {
 public:
  // A closed entry with a wrapper of its own over the descriptor's matcher handles.
  CVemGCIndexEntry(MTCH_Library* library, MTCH_MasterIndex* master);
  // Closes an index left open.
  ~CVemGCIndexEntry();
  CVemGCIndexEntry(const CVemGCIndexEntry&) = delete;
  CVemGCIndexEntry& operator=(const CVemGCIndexEntry&) = delete;

  // Reads an INDEX element; false (with msgBADSEQNUM or msgNOFIELD, or silently for a wrong
  // tag or a name that is empty or longer than 8 characters) when it cannot be used.
  bool parse(const XERCES_CPP_NAMESPACE::DOMElement* element);
  // Opens the index that `definition` lists; with a record count above 0 the matcher is told
  // how many records will be inserted. False when the matcher does not open it.
  bool open(const CVemString& definition, long recordCount);
  // Inserts the row's keys under `featureId` (see the .cpp); nothing while closed or for null.
  void insertRow(IVemRow* row, long featureId);
  // Closes an open index; false when the matcher could not write the index file.
  bool close();
  _dbIndexHandle* getHandle() const { return m_handle; }
  // Appends "INDEX <sequence number> <name>\n".
  void appendDefinitionLine(CVemString& text) const;
  // Appends every field name followed by one blank.
  void appendFieldNames(CVemUString& text) const;

  const CVemString& getName() const { return m_name; }
  const CVemString& getSequenceNumber() const { return m_sequenceNumber; }
  // "soundex" or "random".
  const CVemString& getHashKind() const { return m_hashKind; }
  // "false" or "true".
  const CVemString& getDuplicate() const { return m_duplicate; }
  // 1 when duplicate keys are refused, 2 when they are allowed.
  int getDuplicateMode() const { return m_duplicateMode; }
  const CVemStringArray& getFieldNames() const { return m_fieldNames; }

 private:
  // The field's value as trimmed 8-bit text; false when the row has no value for it.
  bool readValue(IVemRow* row, const CVemString& field, CVemString& value) const;

  VemRef<MTCHWrapper> m_wrapper;
  _dbIndexHandle* m_handle = nullptr;
  CVemString m_name;
  CVemString m_sequenceNumber;
  long m_sequence = 0;
  CVemString m_hashKind;
  CVemString m_duplicate;
  int m_duplicateMode = 2;
  CVemStringArray m_fieldNames;
};
