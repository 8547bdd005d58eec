// World-file reading through the stream layer, with numbers in a fixed
// notation whatever the process locale.
#include "corekit/VemWorldFile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "corekit/VemStreamIo.h"

namespace {

constexpr int kWorldValues = 6;
// A world file is six numbers, well under a kilobyte in practice. Reading stops after the sixth
// number or this many bytes, so a huge or endless stream cannot make the reader allocate or
// read without bound.
constexpr long kMaxWorldFileBytes = 64 * 1024;
// Longer than any number a world file writes (a double needs at most 24 characters).
constexpr size_t kMaxFieldLength = 128;
constexpr size_t kChunkSize = 4096;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Splits the stream into fields at runs of white space, commas turned into decimal points, until
// six fields are read, the stream ends or the byte limit is reached. False for a field too long
// to be a number.
bool readFields(FILE* stream, std::vector<std::string>& fields) {
  char chunk[kChunkSize];
  std::string field;
  long total = 0;
  while (fields.size() < kWorldValues && total < kMaxWorldFileBytes) {
    const size_t want = static_cast<size_t>(std::min<long>(kChunkSize, kMaxWorldFileBytes - total));
    const long got = vemora_fread(chunk, 1, want, stream);
    if (got <= 0) break;
    total += got;
    for (long i = 0; i < got && fields.size() < kWorldValues; ++i) {
      const char c = chunk[i];
      if (isBlank(c)) {
        if (!field.empty()) fields.push_back(std::move(field));
        field.clear();
      } else if (field.size() == kMaxFieldLength) {
        return false;
      } else {
        field.push_back(c == ',' ? '.' : c);
      }
    }
  }
  // The end of the text ends the last field.
  if (!field.empty() && fields.size() < kWorldValues) fields.push_back(std::move(field));
  return true;
}

}  // namespace

int vemora_read_world_file(FILE* stream, double* values) {
  if (!stream || !values) return 0;
  std::vector<std::string> fields;
  if (!readFields(stream, fields) || fields.size() < kWorldValues) return 0;

  VemRef<CFormatter> formatter(new CFormatter(CVemUString(u"en"), CVemUString(u"US"), CVemUString()));
  if (!formatter) return 0;
  for (int i = 0; i < kWorldValues; ++i) {
    CVemUString number(fields[i].c_str());
    if (!formatter->str2double(number, values[i])) return 0;
  }
  return kWorldValues;
}
