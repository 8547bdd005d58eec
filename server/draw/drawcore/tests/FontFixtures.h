// Font files for the font tests, made at test time: small fonts holding only a `name` table,
// collections joined from whole font files, and folders of links to the system's free fonts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontfixtures {

struct NameRecord {
  uint16_t platform;
  uint16_t encoding;
  uint16_t language;
  uint16_t nameId;
  std::u16string text;  // stored as big-endian UTF-16 for platform 3, as 8-bit text (low bytes) for platform 1
};

// A font file with one table, `name`, holding the records in the given order.
std::string makeNameFont(const std::vector<NameRecord>& records);
// The usual Unicode records (platform 3, encoding 1, language 0x409) for family, subfamily, full and PostScript name.
std::string makeNamedFont(const std::u16string& family, const std::u16string& subfamily, const std::u16string& full,
                          const std::u16string& postscript);
// A collection of the given font files: "ttcf" header, then each font with its table offsets moved.
std::string makeCollection(const std::vector<std::string>& fonts);

// The folders of the system's free fonts the tests build on.
extern const char* const kDejaVuFolder;
extern const char* const kLiberationFolder;
// The .ttf files of a folder, sorted by name.
std::vector<std::string> fontFiles(const std::string& folder);
// Links every .ttf file of `from` into `to`.
void linkFonts(const std::string& from, const std::string& to);

}  // namespace fontfixtures
