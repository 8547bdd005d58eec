// World-file reading through the stream layer, with numbers in a fixed
// notation whatever the process locale.
#include "corekit/VemWorldFile.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "corekit/VemStreamIo.h"

namespace {

constexpr int kWorldValues = 6;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int vemora_read_world_file(FILE* stream, double* values) {
  if (!stream || !values) return 0;
  const int size = vemora_streamSize(stream);
  if (size <= 0) return 0;
  std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<size_t>(size) + 2]);
  if (!text) return 0;
  const long got = vemora_fread(text.get(), 1, static_cast<size_t>(size), stream);
  if (got <= 0) return 0;

  // Fields of the text actually read: commas become decimal points, runs of
  // white space separate fields.
  std::vector<CVemUString> fields;
  std::string field;
  for (long i = 0; i <= got; ++i) {
    const char c = i < got ? text[i] : ' ';
    if (isBlank(c)) {
      if (!field.empty()) fields.emplace_back(field.c_str());
      field.clear();
      if (fields.size() == kWorldValues) break;
    } else {
      field.push_back(c == ',' ? '.' : c);
    }
  }
  if (fields.size() < kWorldValues) return 0;

  VemRef<CFormatter> formatter(new CFormatter(CVemUString(u"en"), CVemUString(u"US"), CVemUString()));
  if (!formatter) return 0;
  for (int i = 0; i < kWorldValues; ++i)
    if (!formatter->str2double(fields[i], values[i])) return 0;
  return kWorldValues;
}
