// Benchmarks of the stream layer's hot paths. Line reads and buffered writes of
// short lines go through corekit's own streams and through the run time's; the
// one-byte and 4 KB block benchmarks pass the same 1 MB file through corekit's
// own stream and through the C library's FILE in every iteration, time each
// pass apart and report ours as the time, with both passes' times (microseconds
// per pass and thread) and the ratio ours / C library as counters. With several
// threads each thread has its own file and its own pair of streams, as
// concurrent requests do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

constexpr size_t kPassBytes = 1 << 20;
constexpr size_t kBlock = 4096;

// One thread's scratch file of kPassBytes bytes, open once through corekit's
// own streams and once through the C library, both positioned at the start
// before each pass.
class StreamPair {
 public:
  explicit StreamPair(const char* mode) {
    char name[] = "/tmp/corekit-bench-pair-XXXXXX";
    const int fd = ::mkstemp(name);
    m_path = name;
    const std::string content(kPassBytes, 'p');
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size())) std::abort();
    ::close(fd);
    vemora_useVemfileRtns(1, 1);
    m_own = vemora_fopen(m_path.c_str(), mode);
    m_runtime = std::fopen(m_path.c_str(), mode);
    if (!m_own || !m_runtime) std::abort();
  }
  ~StreamPair() {
    vemora_fclose(m_own);
    std::fclose(m_runtime);
    ::unlink(m_path.c_str());
  }
  StreamPair(const StreamPair&) = delete;
  StreamPair& operator=(const StreamPair&) = delete;

  FILE* own() {
    vemora_rewind(m_own);
    return m_own;
  }
  FILE* runtime() {
    std::rewind(m_runtime);
    return m_runtime;
  }

 private:
  std::string m_path;
  FILE* m_own = nullptr;
  FILE* m_runtime = nullptr;
};

// The C library takes a FILE's lock on every call only once the process has
// started a thread, as a server process has: the threaded runs make sure of it.
void startAThreadOnce() {
  static const bool started = [] {
    std::thread([] {}).join();
    return true;
  }();
  benchmark::DoNotOptimize(started);
}

// Runs `ownPass` and `runtimePass` once per iteration, each timed apart, and
// reports the own pass as the iteration's time.
template <typename OwnPass, typename RuntimePass>
void comparePasses(benchmark::State& state, bool threadedProcess, const char* mode, OwnPass ownPass,
                   RuntimePass runtimePass) {
  using Clock = std::chrono::steady_clock;
  if (threadedProcess) startAThreadOnce();
  StreamPair pair(mode);
  double ownSeconds = 0, runtimeSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ownPass(pair.own());
    const Clock::time_point between = Clock::now();
    runtimePass(pair.runtime());
    const Clock::time_point end = Clock::now();
    const double own = std::chrono::duration<double>(between - start).count();
    ownSeconds += own;
    runtimeSeconds += std::chrono::duration<double>(end - between).count();
    state.SetIterationTime(own);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPassBytes));
  const double passes = static_cast<double>(state.iterations());
  state.counters["ours_us"] = benchmark::Counter(ownSeconds * 1e6 / passes, benchmark::Counter::kAvgThreads);
  state.counters["stdio_us"] = benchmark::Counter(runtimeSeconds * 1e6 / passes, benchmark::Counter::kAvgThreads);
  state.counters["ratio"] = benchmark::Counter(ownSeconds / runtimeSeconds, benchmark::Counter::kAvgThreads);
}

void BM_GetcPair(benchmark::State& state, bool threadedProcess) {
  comparePasses(
      state, threadedProcess, "rb",
      [](FILE* f) {
        int sum = 0;
        for (int c; (c = vemora_fgetc(f)) != EOF;) sum += c;
        benchmark::DoNotOptimize(sum);
      },
      [](FILE* f) {
        int sum = 0;
        for (int c; (c = std::getc(f)) != EOF;) sum += c;
        benchmark::DoNotOptimize(sum);
      });
}

void BM_PutcPair(benchmark::State& state, bool threadedProcess) {
  comparePasses(
      state, threadedProcess, "r+b",
      [](FILE* f) {
        for (size_t i = 0; i < kPassBytes; ++i) vemora_fputc(static_cast<int>(i & 0x7F), f);
      },
      [](FILE* f) {
        for (size_t i = 0; i < kPassBytes; ++i) std::putc(static_cast<int>(i & 0x7F), f);
      });
}

void BM_BlockReadPair(benchmark::State& state, bool threadedProcess) {
  comparePasses(
      state, threadedProcess, "rb",
      [](FILE* f) {
        char block[kBlock];
        while (vemora_fread(block, 1, kBlock, f) == static_cast<long>(kBlock)) benchmark::DoNotOptimize(block);
      },
      [](FILE* f) {
        char block[kBlock];
        while (std::fread(block, 1, kBlock, f) == kBlock) benchmark::DoNotOptimize(block);
      });
}

void BM_BlockWritePair(benchmark::State& state, bool threadedProcess) {
  static const std::vector<char> block(kBlock, 'b');
  comparePasses(
      state, threadedProcess, "r+b",
      [](FILE* f) {
        for (size_t done = 0; done < kPassBytes; done += kBlock) vemora_fwrite(block.data(), 1, kBlock, f);
      },
      [](FILE* f) {
        for (size_t done = 0; done < kPassBytes; done += kBlock) std::fwrite(block.data(), 1, kBlock, f);
      });
}

// Registered in this order so that the runs in a process without threads come
// before any run starts one.
BENCHMARK_CAPTURE(BM_GetcPair, unthreaded_process, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_PutcPair, unthreaded_process, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_BlockReadPair, unthreaded_process, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_BlockWritePair, unthreaded_process, false)->UseManualTime();
BENCHMARK_CAPTURE(BM_GetcPair, threaded_process, true)->UseManualTime()->Threads(1)->Threads(4)->Threads(16);
BENCHMARK_CAPTURE(BM_PutcPair, threaded_process, true)->UseManualTime()->Threads(1)->Threads(4)->Threads(16);
BENCHMARK_CAPTURE(BM_BlockReadPair, threaded_process, true)->UseManualTime()->Threads(1)->Threads(4)->Threads(16);
BENCHMARK_CAPTURE(BM_BlockWritePair, threaded_process, true)->UseManualTime()->Threads(1)->Threads(4)->Threads(16);

}  // namespace
