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
  CKxlParseContext(const CKxlParseContext& other);
  CKxlParseContext& operator=(const CKxlParseContext& other);
  ~CKxlParseContext();

  // The formatter with a reference added for the caller, or null.
  CFormatter* getFormatter() const;
  // The formatter without a reference, for values that take their own.
  CFormatter* borrowFormatter() const;
  // The shared map-units holder, without a reference.
  CMapUnits* getMapUnits() const;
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
  CKxlRefusal* getRefusal() const;
  // Gives this context a new, empty note for the next document; copies made before keep the
  // old one.
  void renewRefusal();

  // A name that many elements keep (a tag name, a field prefix) as one string shared by every
  // element of the document that has it: an element keeps a pointer to it, not a copy. `length`
  // -1: up to the terminating zero. Empty for a null name or when memory ran out. Safe from any
  // thread.
  const CVemUString& sharedName(const UChar* name, int32_t length = -1) const;
  // Gives this context a new, empty pool of names for the next document, so that the names
  // of past documents are not kept for ever; copies made before keep the old pool.
  void renewSharedNames();

  const CVemUString& getVersion() const;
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
  // The pool of shared names; src/CKxlParseContext.cpp.
  class SharedNames;
  // The formatter, map units, refusal note and version, which every element copies from its
  // creator and almost never changes: the copies share one holder of them, and the rare change
  // of one (the parser's, once per document) first gives that context a holder of its own.
  class Shared;
  // The holder, made anew when it is shared with other contexts; null when memory runs out.
  REQUESTPARSER_NO_EXPORT Shared* ownShared();

  // Null only when memory ran out: the context then has no formatter, no map units and no
  // refusal note, and version "1.0".
  VemRef<Shared> m_shared;
  bool m_readsRequest = false;
  UChar m_coordSeparator = u',';
  UChar m_tupleSeparator = u',';
  int m_separatorsFixed = 0;
  double m_dpi = 96.0;
};
