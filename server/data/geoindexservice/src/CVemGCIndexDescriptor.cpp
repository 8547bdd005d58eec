// CVemGCIndexDescriptor: reading the ".xrf" descriptor with Xerces-C and driving the entries'
// indexes.
#include "geoindexservice/CVemGCIndexDescriptor.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "XmlText.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemPathGuard.h"

namespace xml = XERCES_CPP_NAMESPACE;

const char* const kGCIndexProductStamp = "VemSuite geocoding index 1";

namespace {

// Descriptors are a few lines; a larger file is not read into memory.
constexpr std::streamoff kLargestDescriptor = 16 << 20;
// Entity expansions a descriptor may cause (it needs none).
constexpr XMLSize_t kEntityExpansionLimit = 1000;

// The first fatal error ends the parse; its text is what msgFLCNTPRS reports.
class StopAtFatalError : public xml::ErrorHandler {
 public:
  void warning(const xml::SAXParseException&) override {}
  void error(const xml::SAXParseException&) override {}
  void fatalError(const xml::SAXParseException& failure) override { throw failure; }
  void resetErrors() override {}
};

// Keeps Xerces-C initialised while a descriptor is read; the calls nest with the process's own.
struct XercesInUse {
  XercesInUse() { xml::XMLPlatformUtils::Initialize(); }
  ~XercesInUse() { xml::XMLPlatformUtils::Terminate(); }
};

void reportParseFailure(const CVemString& path, const CVemUString& why) {
  const icu::Formattable a0(CVemUString(static_cast<const char*>(path)));
  const icu::Formattable a1(why);
  printMsg(VEM_MSG_ERROR, "geoindexservice", "msgFLCNTPRS", &a0, &a1);
}

void reportPath(const char* key, const CVemString& path) {
  const icu::Formattable a0(CVemUString(static_cast<const char*>(path)));
  printMsg(VEM_MSG_ERROR, "geoindexservice", key, &a0);
}

// The folder part of a path ("." when it has none); both separators count.
std::string folderOf(const char* path) {
  const std::string text(path);
  const size_t slash = text.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : text.substr(0, slash);
}

bool hasControlCharacter(const char* text) {
  for (const char* c = text; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20) return true;
  return false;
}

}  // namespace

CVemGCIndexDescriptor::CVemGCIndexDescriptor()
    : m_library(MTCH_LibInit()), m_master(MTCH_dbMasterIndexCreate(m_library)) {}

CVemGCIndexDescriptor::~CVemGCIndexDescriptor() {
  // The entries close their indexes before the master index goes.
  clearEntries();
  if (m_master) MTCH_dbMasterIndexClose(m_master);
  MTCH_LibExit(m_library);
}

bool CVemGCIndexDescriptor::load(const CVemString& path) {
  clearEntries();
  m_descriptorPath = path;
  m_descriptorPath += ".xrf";

  std::ifstream in(static_cast<const char*>(m_descriptorPath), std::ios::binary);
  if (!in) {
    reportParseFailure(m_descriptorPath, CVemUString(std::strerror(errno)));
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || size > kLargestDescriptor) {
    reportParseFailure(m_descriptorPath, CVemUString("the file is too large for a descriptor"));
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Everything that touches Xerces-C runs inside: running out of memory there, or a failing
  // start of the parser library, fails the load like a parse error.
  const auto readDocument = [&]() -> bool {
    XercesInUse xerces;
    // The parser reads nothing but the descriptor: no outside DTD or entity is fetched and entity
    // expansion is bounded.
    xml::SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    xml::XercesDOMParser parser;
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(&security);
    StopAtFatalError errors;
    parser.setErrorHandler(&errors);
    try {
      xml::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), u"descriptor");
      parser.parse(source);
    } catch (const xml::SAXParseException& failure) {
      reportParseFailure(m_descriptorPath, CVemUString(1, failure.getMessage(), -1));
      return false;
    } catch (const xml::XMLException& failure) {
      reportParseFailure(m_descriptorPath, CVemUString(1, failure.getMessage(), -1));
      return false;
    } catch (const xml::OutOfMemoryException&) {
      reportParseFailure(m_descriptorPath, CVemUString("out of memory"));
      return false;
    }

    const xml::DOMDocument* document = parser.getDocument();
    const xml::DOMElement* root = document ? document->getDocumentElement() : nullptr;
    if (!root) {
      reportPath("msgROOTNTFND", m_descriptorPath);
      return false;
    }
    if (!xml::XMLString::equals(root->getTagName(), u"FILE")) {
      reportPath("msgNOTFILE", m_descriptorPath);
      return false;
    }
    const CVemString indexFile = geoindexservice::attributeBytes(root, u"indexfile");
    if (indexFile.length() == 0) {
      reportPath("msgNOINDXFL", m_descriptorPath);
      return false;
    }
    // The index file lies beside the descriptor: a name that would leave its folder (or break the
    // matcher's definition text) is refused, since a build deletes the file it names.
    const std::string folder = folderOf(m_descriptorPath);
    std::string resolved;
    const corekit::PathVerdict verdict =
        hasControlCharacter(indexFile)
            ? corekit::PathVerdict::Empty
            : corekit::resolveInsideBase(folder, static_cast<const char*>(indexFile), resolved);
    // Nor may it be the descriptor itself, which a build would delete and overwrite.
    std::error_code error;
    const bool isDescriptor = verdict == corekit::PathVerdict::Inside &&
                              std::filesystem::equivalent(resolved, std::string(m_descriptorPath), error);
    if (verdict != corekit::PathVerdict::Inside || isDescriptor) {
      const icu::Formattable a0(CVemUString(static_cast<const char*>(m_descriptorPath)));
      const icu::Formattable a1(CVemUString(static_cast<const char*>(indexFile)));
      const icu::Formattable a2(
          CVemUString(isDescriptor ? "the descriptor itself" : corekit::pathVerdictName(verdict)));
      printMsg(VEM_MSG_ERROR, "geoindexservice", "msgINDXFLOUTSIDE", &a0, &a1, &a2);
      return false;
    }
    m_indexFile = resolved.c_str();

    const xml::DOMNodeList* indexes = root->getElementsByTagName(u"INDEX");
    if (!indexes || indexes->getLength() == 0) {
      reportPath("msgNOINDEX", m_descriptorPath);
      return false;
    }
    for (XMLSize_t i = 0; i < indexes->getLength(); ++i) {
      auto entry = std::make_unique<CVemGCIndexEntry>(m_library, m_master);
      if (!entry->parse(static_cast<const xml::DOMElement*>(indexes->item(i)))) {
        clearEntries();
        return false;
      }
      m_entries.push_back(std::move(entry));
    }
    return true;
  };
  try {
    return readDocument();
  } catch (const xml::XMLException& failure) {
    reportParseFailure(m_descriptorPath, CVemUString(1, failure.getMessage(), -1));
  } catch (const xml::OutOfMemoryException&) {
    reportParseFailure(m_descriptorPath, CVemUString("out of memory"));
  } catch (const std::bad_alloc&) {
    reportParseFailure(m_descriptorPath, CVemUString("out of memory"));
  }
  clearEntries();
  return false;
}

CVemString CVemGCIndexDescriptor::definitionText(const CVemString& indexFile) const {
  CVemString text("FILE ");
  text += indexFile;
  text += '\n';
  for (const auto& entry : m_entries) entry->appendDefinitionLine(text);
  text += "END";
  return text;
}

bool CVemGCIndexDescriptor::openIndexes(long recordCount) {
  if (m_entries.empty()) return false;
  const CVemString definition = definitionText(m_indexFile);
  for (const auto& entry : m_entries)
    if (!entry->open(definition, recordCount)) return false;
  return true;
}

void CVemGCIndexDescriptor::appendFieldNames(CVemUString& text) const {
  for (const auto& entry : m_entries) entry->appendFieldNames(text);
}

void CVemGCIndexDescriptor::insertRow(IVemRow* row, long featureId) {
  for (const auto& entry : m_entries) entry->insertRow(row, featureId);
}

bool CVemGCIndexDescriptor::closeIndexes() {
  bool written = true;
  for (const auto& entry : m_entries) written = entry->close() && written;
  return written;
}

void CVemGCIndexDescriptor::getMatcherHandles(MTCH_Library*& library, MTCH_MasterIndex*& master) const {
  library = m_library;
  master = m_master;
}

CVemGCIndexEntry* CVemGCIndexDescriptor::getEntry(int position) const {
  if (position < 0 || position >= getEntryCount()) return nullptr;
  return m_entries[static_cast<size_t>(position)].get();
}
