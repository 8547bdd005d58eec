// Code pages of dBASE tables: the converter named by a table header's language-driver byte,
// the OEM, ANSI and ISO code pages of a locale, the resolution of code page keywords, and the
// choice of the converter a table is read through.
#pragma once
#include <unicode/locid.h>

#include "corekit/CVemUString.h"
#include "dbfaccess/dbfaccess_export.h"

namespace dbfaccess {

// The converter name of language-driver byte `driver` (offset 29 of the header), such as
// "cp1252"; "" when the byte names no code page.
DBFACCESS_EXPORT const char* languageDriverCodePage(int driver);

// The code pages of `locale` (by its numeric locale identifier) as decimal numbers: "437",
// "1252", "88591" and the like.
DBFACCESS_EXPORT CVemUString localeOemCodePage(const icu::Locale& locale = icu::Locale::getDefault());
DBFACCESS_EXPORT CVemUString localeAnsiCodePage(const icu::Locale& locale = icu::Locale::getDefault());
DBFACCESS_EXPORT CVemUString localeIsoCodePage(const icu::Locale& locale = icu::Locale::getDefault());

// The code page a text means: its digits when they read as a number from 437 to 885950
// ("CP1252" gives "1252"), else by keyword ("ALARABI" 448, "OEM", "ANSI", "EUC" or "ISO" the
// locale's code page), else "".
DBFACCESS_EXPORT CVemUString resolveCodePage(const CVemUString& text,
                                             const icu::Locale& locale = icu::Locale::getDefault());

// Whether the converter `name` ("" the default one) converts the 8-bit text "temp" to a
// non-empty text.
DBFACCESS_EXPORT bool codePageConverts(const CVemUString& name);

// A name the converter library knows for code page `name`: the name itself when it converts,
// else, for a decimal number, "cp" or "DOS-" before it, or "iso-8859-" before the
// rest of an 8859 number; "" when none converts.
DBFACCESS_EXPORT CVemUString converterName(const CVemUString& name);

// The converter a table is read through: the language-driver byte's code page when it names
// one, else `callerPage`; when that does not convert, its resolution in a form the converter
// library knows. When nothing converts, msgINVALIDCODEPAGE is logged with the code page and
// `dbfPath` and "" (the default converter) is answered, never a name that converts nothing.
DBFACCESS_EXPORT CVemUString chooseTableCodePage(int driver, const CVemUString& callerPage, const CVemUString& dbfPath,
                                                 const icu::Locale& locale = icu::Locale::getDefault());

}  // namespace dbfaccess
