// VemDateConverter: reads the date literal of a query and rewrites the date escapes
// of a where clause ({d '2003-01-31'}, {ts '2003-01-31 10:00:00'}) into the date
// syntax of the database that runs the query.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT VemDateConverter {
 public:
  VEM_CLASS_ALLOCATOR

  // The database modes of convert, named by the literal each writes; any other value
  // writes the TO_DATE call.
  enum Mode {
    ModeTableFile = 0,    // CTOD("CCYYMMDD") of the table files
    ModeToDateCall = 1,   // TO_DATE('Y-M-D h:m:s','YYYY-MM-DD HH24:MI:SS')
    ModeSqlKind2 = 2,     // 'Y-M-D h:m:s'
    ModeSqlKind3 = 3,     // 'Y-M-D h:m:s'
    ModeSqlKind4 = 4,     // 'Y-M-D-h.m.s.00'
    ModeSqlKind5 = 5,     // 'Y-M-D h:m:s'
    ModeKrvCoverage = 6,  // M/D/Y
  };

  VemDateConverter();
  virtual ~VemDateConverter();

  // Reads the literal between the first two apostrophes of `text`: "Y-M-D" with an
  // optional "h:m:s". Every part must be decimal digits. 1 on success; 0 otherwise,
  // and the parts keep their earlier values.
  int parseDate(const CVemUString& text);

  // The parts as integers (digits beyond the int range saturate).
  int getYear() const;
  int getMonth() const;
  int getDay() const;
  int getHours() const;
  int getMinutes() const;
  int getSeconds() const;

  // Stores in `out` the clause `in` with every date escape written as the literal of database
  // `mode`; returns 1. A clause without "{" has no escape and is stored as it is (an empty
  // clause gives the empty text). Any other clause is read as a where clause
  // (dataobjects/WhereClause.h) and stored in its canonical text, the escapes found among its
  // tokens, never inside its strings or names; a clause outside the accepted forms returns 0
  // and leaves `out` unchanged.
  int convert(CVemUString& out, const CVemUString& in, int mode);

 protected:
  int convertDate(CVemUString& out, const CVemUString& in, int mode);
  void makeTableFileDate(CVemUString& out);
  void makeToDateCall(CVemUString& out);
  void makeSqlDate(CVemUString& out);
  void makeDottedTimeDate(CVemUString& out);
  void makeKRV4CoveragesDate(CVemUString& out);

 private:
  CVemUString m_year;
  CVemUString m_month;
  CVemUString m_day;
  CVemUString m_hours;
  CVemUString m_minutes;
  CVemUString m_seconds;
};
