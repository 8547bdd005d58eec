// Resolving request paths inside a configured base folder.
#include "corekit/VemPathGuard.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using corekit::PathVerdict;

// A scheme is a letter followed by letters, digits, '+', '-' or '.', then ':'. One letter before
// the colon is a drive letter instead.
bool hasScheme(const std::string& path) {
  const size_t colon = path.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(path[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool hasDriveLetter(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// The real path of an existing file or folder (links followed), or "" when it cannot be had.
std::string realPathOf(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool isWithin(const std::string& path, const std::string& base) {
  if (path == base) return true;
  const std::string prefix = base == "/" ? base : base + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// Splits at separators, dropping empty and "." steps; false when a ".." step is met.
bool splitSteps(const std::string& path, std::vector<std::string>& steps) {
  std::string step;
  for (size_t i = 0; i <= path.size(); ++i) {
    const char c = i < path.size() ? path[i] : '/';
    if (c != '/' && c != '\\') {
      step.push_back(c);
      continue;
    }
    if (step == "..") return false;
    if (!step.empty() && step != ".") steps.push_back(step);
    step.clear();
  }
  return true;
}

}  // namespace

corekit::PathVerdict corekit::resolveInsideBase(const std::string& base, const std::string& requested,
                                                std::string& resolved) {
  if (requested.empty() || requested.find('\0') != std::string::npos) return PathVerdict::Empty;
  const bool leadingSeparator = requested[0] == '/' || requested[0] == '\\';
  if (leadingSeparator && requested.size() > 1 && (requested[1] == '/' || requested[1] == '\\'))
    return PathVerdict::NetworkName;
  if (leadingSeparator) return PathVerdict::Absolute;
  if (hasScheme(requested)) return PathVerdict::UrlScheme;
  if (hasDriveLetter(requested)) return PathVerdict::DriveLetter;
  std::vector<std::string> steps;
  if (!splitSteps(requested, steps)) return PathVerdict::ParentStep;
  if (steps.empty()) return PathVerdict::Empty;

  const std::string realBase = realPathOf(base);
  struct stat info;
  if (realBase.empty() || ::stat(realBase.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return PathVerdict::BaseMissing;

  // Each existing prefix is followed through its links; the first step that does not exist
  // ends the check, since nothing below it can be a link yet.
  std::string path = realBase == "/" ? std::string() : realBase;
  for (const std::string& step : steps) {
    path += "/" + step;
    if (::lstat(path.c_str(), &info) != 0) continue;
    const std::string real = realPathOf(path);
    // A dangling link (no real path) could be made to point anywhere later: refuse it too.
    if (real.empty() || !isWithin(real, realBase)) return PathVerdict::LinkOutside;
  }
  resolved = path;
  return PathVerdict::Inside;
}

const char* corekit::pathVerdictName(PathVerdict verdict) {
  switch (verdict) {
    case PathVerdict::Inside:
      return "inside";
    case PathVerdict::Empty:
      return "empty";
    case PathVerdict::Absolute:
      return "absolute";
    case PathVerdict::DriveLetter:
      return "drive letter";
    case PathVerdict::NetworkName:
      return "network name";
    case PathVerdict::UrlScheme:
      return "url scheme";
    case PathVerdict::ParentStep:
      return "parent step";
    case PathVerdict::LinkOutside:
      return "link outside";
    case PathVerdict::BaseMissing:
      return "base missing";
  }
  return "unknown";
}
