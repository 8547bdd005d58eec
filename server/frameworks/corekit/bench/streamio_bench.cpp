// Benchmarks of the stream layer's hot path: line reads and buffered writes of
// short lines, through corekit's own streams and through the run time's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "corekit/VemStreamIo.h"

namespace {

constexpr int kLines = 20000;

// A scratch file of kLines text lines, removed at exit.
const std::string& sampleFile() {
  static const std::string path = [] {
    char name[] = "/tmp/corekit-bench-XXXXXX";
    int fd = ::mkstemp(name);
    FILE* f = ::fdopen(fd, "w");
    for (int i = 0; i < kLines; ++i)
      std::fprintf(f, "%d,POINT (%d.125 %d.875),Feature number %d of the sample layer\n", i, i, -i, i);
    std::fclose(f);
    static std::string kept(name);
    std::atexit([] { ::unlink(kept.c_str()); });
    return kept;
  }();
  return path;
}

void BM_ReadLines(benchmark::State& state) {
  vemora_useVemfileRtns(static_cast<int>(state.range(0)), 1);
  const std::string& path = sampleFile();
  char line[256];
  int64_t bytes = 0;
  for (auto _ : state) {
    FILE* f = vemora_fopen(path.c_str(), "r");
    while (vemora_fgets(line, sizeof line, f)) bytes += static_cast<int64_t>(std::char_traits<char>::length(line));
    vemora_fclose(f);
  }
  state.SetBytesProcessed(bytes);
  state.SetLabel(state.range(0) ? "VemFile" : "run-time FILE");
}
BENCHMARK(BM_ReadLines)->Arg(1)->Arg(0);

void BM_WriteLines(benchmark::State& state) {
  vemora_useVemfileRtns(static_cast<int>(state.range(0)), 1);
  char name[] = "/tmp/corekit-bench-out-XXXXXX";
  int fd = ::mkstemp(name);
  ::close(fd);
  const char* line = "[2003-01-05 14:07:09][4711 4712 INFO1] request served in 12 ms\n";
  const int64_t length = static_cast<int64_t>(std::char_traits<char>::length(line));
  for (auto _ : state) {
    FILE* f = vemora_fopen(name, "w");
    for (int i = 0; i < kLines; ++i) vemora_fputs(line, f);
    vemora_fclose(f);
  }
  ::unlink(name);
  state.SetBytesProcessed(state.iterations() * kLines * length);
  state.SetLabel(state.range(0) ? "VemFile" : "run-time FILE");
}
BENCHMARK(BM_WriteLines)->Arg(1)->Arg(0);

}  // namespace
