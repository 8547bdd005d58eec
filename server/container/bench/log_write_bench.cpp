// Writing one message into the container's log files (every message of every thread takes
// this path), beside formatting the same line and appending it with the C library alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "corekit/VemFrameworks.h"
#include "corekit/VemLogLine.h"
#include "requestbroker/ContainerLogs.h"
#include "requestbroker/ResourceBundles.h"

namespace {

std::filesystem::path benchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "logbenchXXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

void BM_ContainerLogWrite(benchmark::State& state) {
  VemFrameworksInit(nullptr);
  const std::filesystem::path dir = benchDirectory();
  {
    auto bundles = std::make_shared<requestbroker::ResourceBundles>(CVemUString(dir.c_str()));
    requestbroker::LogSettings settings;
    settings.maxSizeKb = 4096;  // rotation is part of the path being measured
    settings.maxFiles = 1;
    requestbroker::ContainerLogs logs(CVemUString(dir.c_str()), CVemUString("bench"), {settings}, bundles);
    const CVemUString text("Request: <GET_FEATURES outputmode=\"binary\" featurelimit=\"500\"/>");
    for (auto _ : state) logs.write(logs.ownFiles(), VEM_MSG_ERROR, text);
  }
  std::filesystem::remove_all(dir);
  VemFrameworksFree();
}
BENCHMARK(BM_ContainerLogWrite);

void BM_FormatAndAppendWithStdio(benchmark::State& state) {
  VemFrameworksInit(nullptr);
  const std::filesystem::path dir = benchDirectory();
  std::FILE* file = std::fopen((dir / "plain.log").c_str(), "wb");
  const CVemUString text("Request: <GET_FEATURES outputmode=\"binary\" featurelimit=\"500\"/>");
  CVemUString lineTemplate(kVemDefaultLogTemplate);
  for (auto _ : state) {
    DateTime now;
    vemora_getDateAndTime(&now);
    CVemUString line;
    vemora_logFormatLine(line, VEM_MSG_ERROR, lineTemplate, text, &now, nullptr, nullptr);
    line.append(u"\r\n");
    const char* bytes = line.getCharBuffer();
    std::fputs(bytes, file);
    std::fflush(file);
  }
  std::fclose(file);
  std::filesystem::remove_all(dir);
  VemFrameworksFree();
}
BENCHMARK(BM_FormatAndAppendWithStdio);

}  // namespace
