// The request parser: KXML text (a request or a service configuration) in, the
// command element or the text of the failure out.
#pragma once
#include <cstddef>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "corekit/IVemRequestReader.h"
#include "requestparser/IKxlObject.h"
#include "requestparser/KxlDocumentLimits.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlParser : public IVemObject {
 public:
  // Each parse returns 1 (the command is then available from getCommand) or a result
  // code of KxlResultCodes.h with the error text set. Every document is refused with
  // KXL_PARSER_TOOMANYNAMES once it passes a limit of KxlDocumentLimits.h, and with
  // KXL_PARSER_ENCODINGREFUSED when its declaration names UTF-7 or the mailbox-name form of
  // it, whose encoded runs hide '<' and '&' from whatever looked at the bytes before.
  // Text longer than the maximum request size is refused with KXL_PARSER_REQUESTTOOLARGE
  // before any of it is read; an 8-bit text holding a NUL byte within its length with
  // KXL_PARSER_NULCHARACTER, never read as if it ended there.
  virtual int parse(const CVemString& text) = 0;
  // UTF-16 text is measured in code units. Its UTF-8 form never has fewer bytes than that:
  // text refused here would be refused as UTF-8 too, while text within the limit in units
  // may be longer in UTF-8 by its characters above U+007F.
  virtual int parse(const CVemUString& text) = 0;
  // A null reader returns 3 and changes nothing else. The reader's text is measured up to
  // one byte past the limit, never further. The reader hands over a C string without its
  // length, so a NUL byte ends the text there: what follows it cannot be seen.
  virtual int parse(IVemRequestReader* reader) = 0;
  // Parses the local file named by the path (never a URL). Files are the administrator's:
  // the maximum request size does not apply to them.
  virtual int parseFile(const char* path) = 0;
  virtual int parseFile(const CVemUString& path) = 0;
  // A new context over a formatter of that locale: version "1.0", separators by version.
  virtual void setLocale(const CVemUString& language, const CVemUString& country, const CVemUString& variant) = 0;
  virtual void resetLocale() = 0;
  // Fixes both separators, so that a request's version no longer changes them.
  virtual void setSeparators(UChar coordSeparator, UChar tupleSeparator) = 0;
  // Whether OUTPUT elements of later requests may name files and URLs.
  virtual void setAllowRequestOutput(int allowed) = 0;
  // The command element of the last parse with a reference for the caller, or null.
  virtual IKxlObject* getCommand() = 0;
  // The text of the last failure; a successful parse leaves it unchanged.
  virtual const CVemUString& getErrorText() = 0;
  // The message key of the last failure's text ("XML_FATALERROR", "KXL_MAP_TAGNOTFOUND",
  // ...); empty before the first failure.
  virtual const CVemString& getErrorKey() = 0;
  // The most bytes of request text a parse accepts; kxl::kDefaultMaxRequestSize until set.
  virtual void setMaxRequestSize(size_t bytes) = 0;
  virtual size_t getMaxRequestSize() const = 0;

 protected:
  ~IKxlParser() override;
};

// A new parser holding one reference, or null when memory runs out. The hosting
// process initialises Xerces-C before it uses a parser.
REQUESTPARSER_EXPORT IKxlParser* createKxlParser();
