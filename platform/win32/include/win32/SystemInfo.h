// The computer's name and a description of the operating system and processor.
#pragma once
#include <string>

namespace win32 {

// Processor architecture codes, numbered as the system the callers were written for.
constexpr int kProcessorIntel = 0;
constexpr int kProcessorIa64 = 6;
constexpr int kProcessorAmd64 = 9;
constexpr int kProcessorArm64 = 12;
constexpr int kProcessorUnknown = 0xFFFF;

// The host name; false when the system cannot tell.
bool computerName(std::string& name);

struct OsVersion {
  std::string name;     // the system's name ("Linux")
  std::string release;  // its release text
};
OsVersion osVersion();
int processorArchitecture();

}  // namespace win32
