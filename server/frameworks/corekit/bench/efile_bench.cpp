// Benchmarks of EFile's memory-mapped reads beside the system's pread and the C library's fread
// on the same 16 MB file: a sequential pass in records (the shapefile readers' pattern) and
// reads of records at random offsets (an index lookup's pattern). Each benchmark reads the
// same bytes; the file is in the page cache after the first pass, so the figures compare the
// read paths, not the disk. EFile runs with a 1 MB maximum view, which slides, and with a
// 16 MB one, which maps the whole file at once (second argument).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "corekit/EFile.h"

namespace {

constexpr long kFileSize = 16L << 20;
constexpr int kRandomReads = 10000;

// A scratch file of kFileSize bytes, removed at exit.
const std::string& sampleFile() {
  static const std::string path = [] {
    char name[] = "/tmp/corekit-efile-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    std::vector<char> block(1 << 16);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131);
    for (long done = 0; done < kFileSize; done += static_cast<long>(block.size()))
      if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
    ::close(fd);
    static std::string kept(name);
    std::atexit([] { ::unlink(kept.c_str()); });
    return kept;
  }();
  return path;
}

// Offsets of records of `size` bytes spread over the file, the same for every benchmark.
std::vector<long> randomOffsets(long size) {
  std::mt19937 random(42);
  std::uniform_int_distribution<long> offset(0, kFileSize - size);
  std::vector<long> offsets(kRandomReads);
  for (long& o : offsets) o = offset(random);
  return offsets;
}

void BM_SequentialEFileMapped(benchmark::State& state) {
  const long record = state.range(0);
  EFile::SetMaxFileViewSize(state.range(1));
  EFile file{CVemUString(sampleFile().c_str())};
  if (!file.Open(1, 1, 0, 0, 0) || !file.IsMemoryMapped()) std::abort();
  std::vector<char> buffer(record);
  for (auto _ : state) {
    file.Seek(0, EFile::Begin);
    for (long done = 0; done < kFileSize; done += record) benchmark::DoNotOptimize(file.Read(buffer.data(), record));
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_SequentialPread(benchmark::State& state) {
  const long record = state.range(0);
  const int fd = ::open(sampleFile().c_str(), O_RDONLY);
  std::vector<char> buffer(record);
  for (auto _ : state)
    for (long done = 0; done < kFileSize; done += record)
      benchmark::DoNotOptimize(::pread(fd, buffer.data(), record, done));
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_SequentialFread(benchmark::State& state) {
  const long record = state.range(0);
  FILE* f = std::fopen(sampleFile().c_str(), "rb");
  std::vector<char> buffer(record);
  for (auto _ : state) {
    std::fseek(f, 0, SEEK_SET);
    for (long done = 0; done < kFileSize; done += record)
      benchmark::DoNotOptimize(std::fread(buffer.data(), 1, record, f));
  }
  std::fclose(f);
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_RandomEFileMapped(benchmark::State& state) {
  const long record = state.range(0);
  const std::vector<long> offsets = randomOffsets(record);
  EFile::SetMaxFileViewSize(state.range(1));
  EFile file{CVemUString(sampleFile().c_str())};
  if (!file.Open(1, 1, 0, 0, 0) || !file.IsMemoryMapped()) std::abort();
  std::vector<char> buffer(record);
  for (auto _ : state)
    for (long o : offsets) {
      file.Seek(static_cast<unsigned long>(o), EFile::Begin);
      benchmark::DoNotOptimize(file.Read(buffer.data(), record));
    }
  state.SetItemsProcessed(state.iterations() * kRandomReads);
}

void BM_RandomPread(benchmark::State& state) {
  const long record = state.range(0);
  const std::vector<long> offsets = randomOffsets(record);
  const int fd = ::open(sampleFile().c_str(), O_RDONLY);
  std::vector<char> buffer(record);
  for (auto _ : state)
    for (long o : offsets) benchmark::DoNotOptimize(::pread(fd, buffer.data(), record, o));
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * kRandomReads);
}

void BM_RandomFread(benchmark::State& state) {
  const long record = state.range(0);
  const std::vector<long> offsets = randomOffsets(record);
  FILE* f = std::fopen(sampleFile().c_str(), "rb");
  std::vector<char> buffer(record);
  for (auto _ : state)
    for (long o : offsets) {
      std::fseek(f, o, SEEK_SET);
      benchmark::DoNotOptimize(std::fread(buffer.data(), 1, record, f));
    }
  std::fclose(f);
  state.SetItemsProcessed(state.iterations() * kRandomReads);
}

}  // namespace

BENCHMARK(BM_SequentialEFileMapped)->ArgsProduct({{100, 4096}, {1L << 20, kFileSize}});
BENCHMARK(BM_SequentialPread)->Arg(100)->Arg(4096);
BENCHMARK(BM_SequentialFread)->Arg(100)->Arg(4096);
BENCHMARK(BM_RandomEFileMapped)->ArgsProduct({{100, 4096}, {1L << 20, kFileSize}});
BENCHMARK(BM_RandomPread)->Arg(100)->Arg(4096);
BENCHMARK(BM_RandomFread)->Arg(100)->Arg(4096);
