// Font files for the font tests, made at test time.
#include "FontFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fontfixtures {

const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
const char* const kLiberationFolder = "/usr/share/fonts/truetype/liberation";

namespace {

void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>((v >> 8) & 0xff));
  out.push_back(static_cast<char>(v & 0xff));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xffff);
}
uint32_t get32(const std::string& in, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(in[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(in[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(in[at + 2])) << 8) | static_cast<uint8_t>(in[at + 3]);
}

}  // namespace

std::string makeNameFont(const std::vector<NameRecord>& records) {
  std::string strings;
  std::string name;
  put16(name, 0);
  put16(name, static_cast<uint32_t>(records.size()));
  put16(name, static_cast<uint32_t>(6 + 12 * records.size()));
  for (const NameRecord& r : records) {
    std::string bytes;
    for (char16_t c : r.text) {
      if (r.platform == 1)
        bytes.push_back(static_cast<char>(c & 0xff));
      else
        put16(bytes, c);
    }
    put16(name, r.platform);
    put16(name, r.encoding);
    put16(name, r.language);
    put16(name, r.nameId);
    put16(name, static_cast<uint32_t>(bytes.size()));
    put16(name, static_cast<uint32_t>(strings.size()));
    strings += bytes;
  }
  name += strings;
  std::string font;
  put32(font, 0x00010000);
  put16(font, 1);  // one table
  put16(font, 16);
  put16(font, 0);
  put16(font, 0);
  font += "name";
  put32(font, 0);
  put32(font, 12 + 16);
  put32(font, static_cast<uint32_t>(name.size()));
  return font + name;
}

std::string makeNamedFont(const std::u16string& family, const std::u16string& subfamily, const std::u16string& full,
                          const std::u16string& postscript) {
  return makeNameFont(
      {{3, 1, 0x409, 1, family}, {3, 1, 0x409, 2, subfamily}, {3, 1, 0x409, 4, full}, {3, 1, 0x409, 6, postscript}});
}

std::string makeCollection(const std::vector<std::string>& fonts) {
  std::string header;
  put32(header, 0x74746366);  // "ttcf"
  put32(header, 0x00010000);
  put32(header, static_cast<uint32_t>(fonts.size()));
  size_t at = 12 + 4 * fonts.size();
  std::string body;
  for (const std::string& font : fonts) {
    while ((at + body.size()) % 4) body.push_back('\0');
    const uint32_t base = static_cast<uint32_t>(at + body.size());
    put32(header, base);
    std::string moved = font;
    const uint32_t tables = (static_cast<uint8_t>(font[4]) << 8) | static_cast<uint8_t>(font[5]);
    for (uint32_t t = 0; t < tables; ++t) {
      const size_t entry = 12 + 16 * t + 8;
      std::string offset;
      put32(offset, get32(font, entry) + base);
      moved.replace(entry, 4, offset);
    }
    body += moved;
  }
  return header + body;
}

std::vector<std::string> fontFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".ttf") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty()) << "no fonts in " << folder;
  return files;
}

void linkFonts(const std::string& from, const std::string& to) {
  for (const std::string& file : fontFiles(from))
    std::filesystem::create_symlink(file, std::filesystem::path(to) / std::filesystem::path(file).filename());
}

}  // namespace fontfixtures
