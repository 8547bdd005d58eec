// Reading the data-workspace definition files.
#include "requestbroker/DataWorkspaceFiles.h"

#include <xercesc/dom/DOMElement.hpp>

#include "requestbroker/BrokerText.h"
#include "requestbroker/EtcFileReader.h"
#include "requestbroker/LogSettings.h"

namespace requestbroker {
namespace {

// A library name is joined to the ext directory: one that is absolute or climbs out of it
// would load a file the container was not installed with.
bool staysInExt(const std::string& exe) {
  if (exe.empty() || exe[0] == '/' || exe[0] == '\\') return false;
  if (exe.size() >= 2 && exe[1] == ':') return false;
  size_t begin = 0;
  while (begin <= exe.size()) {
    const size_t end = exe.find_first_of("/\\", begin);
    const size_t stop = end == std::string::npos ? exe.size() : end;
    if (exe.compare(begin, stop - begin, "..") == 0) return false;
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return true;
}

// Appends the file's definition when it is a usable DATAWORKSPACE file.
void readFile(const CVemUString& path, const xercesc::DOMElement* root, std::vector<DataWorkspaceFile>& files) {
  // Component files and others share the directory.
  if (CVemUString(root->getTagName()) != CVemUString(u"DATAWORKSPACE")) return;
  DataWorkspaceFile file;
  file.path = path;
  file.tag = attributeText(*root, u"tag");
  file.exe = attributeText(*root, u"exe");
  if (file.tag.isEmpty()) {
    reportEtcFile("msgINCRCTFILE", path, "tag attribute not found");
    return;
  }
  if (file.exe.isEmpty()) {
    reportEtcFile("msgINCRCTFILE", path, "exe attribute not found");
    return;
  }
  if (!staysInExt(utf8Text(file.exe))) {
    reportEtcFile("msgINCRCTFILE", path,
                  "exe attribute must name a library inside the ext directory: " + utf8Text(file.exe));
    return;
  }
  file.timeout = connectionTimeout(utf8Text(attributeText(*root, u"timeout")));
  file.countMode = utf8Text(attributeText(*root, u"countmode"));
  if (file.countMode.empty()) file.countMode = "client";
  file.connectionCheckInterval = utf8Text(attributeText(*root, u"connectioncheckinterval"));
  file.preloadCache = utf8Text(attributeText(*root, u"preloadcache"));
  files.push_back(std::move(file));
}

}  // namespace

std::string connectionTimeout(const std::string& text) {
  bool positive = !text.empty();
  bool nonZero = false;
  for (char c : text) {
    if (c < '0' || c > '9') positive = false;
    if (c > '0' && c <= '9') nonZero = true;
  }
  return positive && nonZero ? text : std::string("15");
}

std::vector<DataWorkspaceFile> readDataWorkspaceFiles(const CVemUString& etcDirectory) {
  std::vector<DataWorkspaceFile> files;
  forEachEtcFile(etcDirectory,
                 [&](const CVemUString& path, const xercesc::DOMElement& root) { readFile(path, &root, files); });
  return files;
}

}  // namespace requestbroker
