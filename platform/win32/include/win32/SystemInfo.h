// The computer's name and a description of the operating system and processor.
#pragma once
#include <string>
#include "win32port/win32port_export.h"

namespace win32 {

// Processor architecture codes, numbered as the system the callers were written for.
constexpr int kProcessorIntel = 0;
constexpr int kProcessorIa64 = 6;
constexpr int kProcessorAmd64 = 9;
constexpr int kProcessorArm64 = 12;
constexpr int kProcessorUnknown = 0xFFFF;

// The host name; false when the system cannot tell.
WIN32PORT_EXPORT bool computerName(std::string& name);

struct OsVersion {
  std::string name;     // the system's name ("Linux")
  std::string release;  // its release text
};
WIN32PORT_EXPORT OsVersion osVersion();
WIN32PORT_EXPORT int processorArchitecture();

}  // namespace win32
