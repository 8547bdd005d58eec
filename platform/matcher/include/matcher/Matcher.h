// The address-matching layer: library and master-index handles, and MTCHWrapper, whose calls
// build, check, open and search an index file. The geocoding index service and the geocode
// service call it; what the calls mean is fixed here.
//
// Index file. One file holds the named indexes listed by a definition text:
//   "FILE <path>\n" then "INDEX <sequence number> <name>\n" per index, then "END"
// (no line break after END). <path> is the rest of its line and is used as given: callers pass
// a path they resolved themselves. Each index keeps keys (8-bit text, 1 to `keyLength` bytes)
// with a nonzero feature id per key, sorted by key. The file begins with a stamp text that
// names the product that built it; only a caller with the same stamp may open it. The file is
// read whole and checked before anything in it is used: every count and length against the
// bytes that are really there, the keys' order, and a CRC-32 of the whole content. The byte
// layout is described in src/IndexFileFormat.h.
//
// Kinds of index (the kind character of dbOpen): 'R' ("random") compares keys exactly,
// byte for byte and case-sensitive; 'S' (sound-alike) also finds keys with the same
// sound-alike code as the searched text (see matcher::soundAlikeCode).
//
// Expressions (dbParse). Either a plain text, searched in the handle's own index, sound-alike
// when that index is one; or terms joined by "&", each an index name of the same file (any
// letter case), "=", a value in double quotes and an optional "?" that asks for a sound-alike
// comparison (honoured by a sound-alike index, ignored by a random one):
//   STNAME="MAIN" ? & ZONE="92373"
// A feature is a candidate when it meets every term; candidates come in the order of the first
// term's matches. Blanks around names, signs and values do not count; a value keeps its inner
// blanks, loses those at its ends and is cut to the key length like an inserted key. A value
// cannot hold a double quote. An empty text, control characters, more than `maxTerms` terms,
// an unknown index name or a broken term fail the parse.
//
// Threshold (spelling tolerance). The threshold of dbParse is the lowest spelling score a key
// must reach, on a scale of 0 to 1000: score = 1000 * (1 - d / n), d being the edit distance
// (insertions, deletions and substitutions of bytes) between the searched text and the key and
// n the length of the longer of the two. The geocode service passes its spelling sensitivity
// (0..100) times 9, so its default sensitivity of 80 lets a ten-letter name differ in two
// letters. A threshold of 1000 or more, or one that is not a number, asks for equal keys (and,
// for sound-alike terms, equal codes) only; below 0 counts as 0. Misspellings are looked for
// only among keys that begin with the same byte as the searched text: the first letter anchors
// a key, as it does in a sound-alike code.
//
// Order of the candidates of a term: keys equal to the value first, then the other matches by
// falling spelling score (sound-alike matches count their spelling score too), ties by key and
// then by the order of insertion. A feature id appears once, at its best place.
//
// Memory: no call lets an exception out; running out of memory fails the call as its result
// says (null, 0, or MTCH_NO_MEMORY from dbOpen).
//
// Threads: a master index guards its files with a lock of its own, so handles of one master
// index may be opened and closed on several threads; one handle (with its parsed query) serves
// one thread at a time.
#pragma once
#include <atomic>
#include <string>

#include "matcher/matcher_export.h"

struct MTCH_Library;
struct MTCH_MasterIndex;
struct _dbIndexHandle;
struct _dbQueryResult;

// The codes dbOpen leaves in its code argument.
enum MTCH_Code : int {
  MTCH_OK = 0,
  MTCH_BAD_ARGUMENT = 1,     // a null handle, a kind other than 'R' or 'S', limits out of range
  MTCH_BAD_DEFINITION = 2,   // the definition text does not follow the form above
  MTCH_NOT_DEFINED = 3,      // the index name is not listed in the definition
  MTCH_INVALID_FILE = 4,     // the file is not a sound index file, or another product's
  MTCH_NO_SUCH_INDEX = 5,    // the file does not hold the index
  MTCH_KIND_MISMATCH = 6,    // the file holds the index with the other kind
  MTCH_UNREADABLE_FILE = 7,  // the file exists but cannot be read
  MTCH_NO_MEMORY = 8,        // memory ran out
};

// The limits dbOpen takes, with the values the geocoding index service passes.
namespace matcher {
constexpr short kDefaultKeyLength = 63;  // bytes kept of a key and of a searched value (1..255)
constexpr short kDefaultMaxTerms = 10;   // terms an expression may hold (1..64)
constexpr short kDefaultMaxWords = 10;   // words of a key that its sound-alike code covers (1..64)

// The sound-alike code of a text, word by word: the words (runs of letters and digits; other
// bytes separate them) are coded one after the other and joined by one blank, at most
// `maxWords` of them. A word with a letter is coded by the classic four-character rule: its
// first letter in upper case, then the digits of the following consonants (B F P V 1;
// C G J K Q S X Z 2; D T 3; L 4; M N 5; R 6), where a consonant whose digit equals the one before
// it is dropped unless a vowel (A E I O U Y) stands between them (H and W do not separate),
// vowels, H, W and digits give nothing, and the code is cut or padded with "0" to four characters.
// Letters compare without case. A word of digits only is kept as it is (house numbers and postal
// codes must match). Bytes outside ASCII are separators, so texts of other scripts give no code.
// "Smith" and "Smyth" both give "S530"; "Main St" gives "M500 S300".
MATCHER_EXPORT std::string soundAlikeCode(const std::string& text, int maxWords = kDefaultMaxWords);
}  // namespace matcher

// A library handle; null when it cannot be made. Exit it after its master indexes are closed.
MATCHER_EXPORT MTCH_Library* MTCH_LibInit();
MATCHER_EXPORT void MTCH_LibExit(MTCH_Library* library);
// A master index keeps the index files its handles use, and the content of files read for
// searching until they change on disk. Null for a null library. Close it after its handles.
MATCHER_EXPORT MTCH_MasterIndex* MTCH_dbMasterIndexCreate(MTCH_Library* library);
MATCHER_EXPORT void MTCH_dbMasterIndexClose(MTCH_MasterIndex* master);

class MATCHER_EXPORT MTCHWrapper {
 public:
  // A wrapper with one reference, over handles that must outlive it.
  static MTCHWrapper* create(MTCH_Library* library, MTCH_MasterIndex* master);
  void addRef();
  void release();

  // Opens the index `name` of the file that `definition` names, for inserting and searching.
  // A file that does not exist yet is made empty in memory with every index of the definition,
  // each of kind `kind` for `name` and 'R' for the others until they are opened themselves; it
  // is written when its last handle closes after an insertion. An existing file is read and
  // checked (see the top of this file). `secondKind` must be 'S'; `code` (may be null) gets an
  // MTCH_Code; `accessMode` must be 1. Null on failure.
  _dbIndexHandle* dbOpen(const char* name, char kind, char secondKind, int* code, short keyLength, short maxTerms,
                         short maxWords, const char* definition, const char* stamp, int accessMode);
  // Announces how many records will be inserted (room is reserved). 1, or 0 for a null handle
  // or a negative count.
  int dbSetNumRecords(_dbIndexHandle* handle, long records);
  // Inserts `key` under `id`. `duplicateMode` 1 refuses a key the index already holds, 2 allows
  // it. 1 when inserted; 0 when refused: a duplicate under mode 1, an empty key, id 0, a mode
  // other than 1 or 2, or a null handle.
  int dbInsert(_dbIndexHandle* handle, const char* key, long id, int duplicateMode);
  // Closes `*handle` and sets it to null; the last handle of a changed file writes the file
  // (to a new file beside it, then renamed over it). 1, or 0 when the file could not be written
  // (the file on disk is then left as it was).
  int dbClose(_dbIndexHandle** handle);
  // Nonzero when `file` exists and is a sound index file built with `stamp`.
  int dbIsValidFile(const char* file, const char* stamp);
  // Parses `text` (see the top of this file) into the handle's query. Nonzero when a query is
  // ready; 0 drops any earlier query.
  int dbParse(_dbIndexHandle* handle, const char* text, float threshold);
  // The candidates of the handle's parsed query, or null when none is ready. Free with
  // dbDeleteQueryResult.
  _dbQueryResult* dbReturnQueryResult(_dbIndexHandle* handle);
  // The next candidate's feature id; 0 when there are no more.
  long dbGetNextQueryResult(_dbQueryResult* result);
  void dbDeleteQueryResult(_dbQueryResult* result);

  MTCHWrapper(const MTCHWrapper&) = delete;
  MTCHWrapper& operator=(const MTCHWrapper&) = delete;

 private:
  MTCHWrapper(MTCH_Library* library, MTCH_MasterIndex* master);
  ~MTCHWrapper() = default;

  MTCH_Library* m_library;
  MTCH_MasterIndex* m_master;
  std::atomic<long> m_refs{1};
};
