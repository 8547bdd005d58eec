// The parse context of one request that every element copies from its creator:
// number formatter, shared map units, request version, separators and resolution, whether
// the document is a REQUEST, and the shared note of what an element refused.
#pragma once
#include <unicode/umachine.h>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRefusal.h"
#include "requestparser/CMapUnits.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT CKxlParseContext {
 public:
  VEM_CLASS_ALLOCATOR

  // Version "1.0", separators ',' and ',' (not fixed), 96 dpi, new map units (0), not a
  // request, a new empty refusal; takes a reference of its own to `formatter` (null allowed).
  explicit CKxlParseContext(CFormatter* formatter);
  // A copy of `other` sharing its formatter, map units and refusal; null gives a context
  // without formatter and with the defaults above.
  explicit CKxlParseContext(const CKxlParseContext* other);

  // The formatter with a reference added for the caller, or null.
  CFormatter* getFormatter() const { return m_formatter.shareRef(); }
  // The formatter without a reference, for values that take their own.
  CFormatter* borrowFormatter() const { return m_formatter.get(); }
  // The shared map-units holder, without a reference.
  CMapUnits* getMapUnits() const { return m_mapUnits.get(); }
  // Gives this context a new holder without units (0), so that the next document read
  // over it starts from no units; copies made before keep sharing the old holder.
  void renewMapUnits();

  // Whether the document being read is a REQUEST. Its where clauses and name lists are outside
  // input, which the elements check as they read them; those of a CONFIG or an ADMIN document
  // are the administrator's and are taken as written.
  bool readsRequest() const { return m_readsRequest; }
  void setReadsRequest(bool readsRequest) { m_readsRequest = readsRequest; }

  // The note of what an element refused, shared by every copy of this context (null when
  // memory ran out); an element sets it before it returns a refusal's code.
  CKxlRefusal* getRefusal() const { return m_refusal.get(); }
  // Gives this context a new, empty note for the next document; copies made before keep the
  // old one.
  void renewRefusal();

  const CVemUString& getVersion() const { return m_version; }
  // The request version (`length` -1: up to the terminating zero); empty or null gives
  // "1.0". Unless the separators are fixed, a version below "1.1" (compared code unit by
  // code unit) gives ',' and ',', any other ' ' and ';'.
  void setVersion(const UChar* text, long length);
  // Sets both separators and fixes them, so that later versions no longer change them.
  void setSeparators(UChar coordSeparator, UChar tupleSeparator);
  int areSeparatorsFixed() const { return m_separatorsFixed; }

  UChar getCoordSeparator() const { return m_coordSeparator; }
  UChar getTupleSeparator() const { return m_tupleSeparator; }
  // One separator as an ENVIRONMENT element gives it; this does not fix the separators.
  void setCoordSeparator(UChar separator) { m_coordSeparator = separator; }
  void setTupleSeparator(UChar separator) { m_tupleSeparator = separator; }

  double getDpi() const { return m_dpi; }
  void setDpi(double dpi) { m_dpi = dpi; }

 private:
  // A copy of the context shares these objects with the original.
  VemRef<CFormatter> m_formatter;
  VemRef<CMapUnits> m_mapUnits;
  VemRef<CKxlRefusal> m_refusal;
  bool m_readsRequest = false;
  CVemUString m_version;
  UChar m_coordSeparator = u',';
  UChar m_tupleSeparator = u',';
  int m_separatorsFixed = 0;
  double m_dpi = 96.0;
};
