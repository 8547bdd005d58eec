// CKxlParser: reading KXML text or files with Xerces-C, safely for outside input, and
// choosing the command element from the document's first elements.
#include "CKxlParser.h"

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstdint>
#include <cstring>

#include "corekit/VemFrameworks.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlRemoveServiceElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

IKxlParser::~IKxlParser() = default;

namespace {

// Text written by a request can declare entities, but none is ever needed: more than
// a few expansions in one document is an attack, not a request.
const XMLSize_t kEntityExpansionLimit = 100;

bool isRequestCommand(const CVemUString& name) {
  static const char* const kCommands[] = {"GET_SERVICE_INFO", "GET_FEATURES", "GET_IMAGE",  "GET_GEOCODE",
                                          "GET_EXTRACT",      "GET_PROJECT",  "GET_LAYOUT", "GET_RASTER_INFO"};
  for (const char* command : kCommands)
    if (name.isEqualTo(CVemUString(command))) return true;
  return false;
}

// Frees the reader of one parse, with its buffers, when the reading ends however it ends.
class ReaderRelease {
 public:
  explicit ReaderRelease(std::unique_ptr<CKxlTreeReader>& reader) : m_reader(reader) {}
  ~ReaderRelease() { m_reader.reset(); }
  ReaderRelease(const ReaderRelease&) = delete;
  ReaderRelease& operator=(const ReaderRelease&) = delete;

 private:
  std::unique_ptr<CKxlTreeReader>& m_reader;
};

// Stores `element` as the command and reads it; the command stays stored also when its
// read fails.
template <class T>
int readCommand(T* element, const Node* node, VemRef<IKxlObject>& command) {
  command.reset(element);
  return element ? element->read(node) : KXL_FAILURE;  // null: out of memory
}

}  // namespace

IKxlParser* createKxlParser() {
  VemRef<CKxlParser> parser(new CKxlParser);
  if (!parser || !parser->isComplete()) return nullptr;
  return parser.detach();
}

CKxlParser::CKxlParser() {
  m_securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
  replaceContext(VemRef<CFormatter>(new CFormatter));
}

void* CKxlParser::queryInterface(long id) {
  if (id != IID_IVemObject && id != IID_IKxlObject && id != IID_IKxlParser) return nullptr;
  addRef();
  return static_cast<IKxlParser*>(this);
}

void CKxlParser::newReader() {
  m_reader.reset(new CKxlTreeReader);
  m_reader->setValidationScheme(xercesc::SAXParser::Val_Auto);
  m_reader->setErrorHandler(&m_errorHandler);
  m_reader->setSecurityManager(&m_securityManager);
  m_reader->setDisableDefaultEntityResolution(true);
  m_reader->setLoadExternalDTD(false);
  m_reader->setLoadSchema(false);
  m_reader->setDoSchema(false);
}

int CKxlParser::fail(int code) {
  const CKxlRefusal* refusal = m_context->getRefusal();
  if (refusal && (code == KXL_QUERY_WHEREREFUSED || code == KXL_QUERY_NAMEREFUSED)) {
    getKXLErrorMsg(static_cast<unsigned int>(code), m_errorText, refusal->getAttribute(), refusal->getText(),
                   refusal->getReason());
  } else {
    getKXLErrorMsg(static_cast<unsigned int>(code), m_errorText);
  }
  m_errorKey = getKXLErrorKey(static_cast<unsigned int>(code));
  return code;
}

int CKxlParser::refuse(const KxlRefusal& refusal) {
  m_command.reset();
  m_errorText.remove();
  getMsg(m_errorText, "requestparser", refusal.messageKey, &refusal.value);
  m_errorKey = getKXLErrorKey(static_cast<unsigned int>(refusal.code));
  return refusal.code;
}

int CKxlParser::refuseSize() {
  return refuse({KXL_PARSER_REQUESTTOOLARGE, "KXL_PARSER_REQUESTTOOLARGE_LIMIT",
                 icu::Formattable(static_cast<int64_t>(m_maxRequestSize))});
}

int CKxlParser::parseSource(const xercesc::InputSource& source) {
  m_command.reset();
  // The document lives until the command is read or the parse fails: no element keeps a
  // pointer into it, and a large request's tree would otherwise stay until the next parse.
  std::unique_ptr<kxl::Document> document;
  {
    // The reader and its buffers go as soon as the text is read, before the elements are.
    const ReaderRelease release(m_reader);
    try {
      newReader();
      const XMLCh* fixedEncoding = source.getEncoding();
      m_reader->setEncodingFixed(fixedEncoding && *fixedEncoding);
      m_errorHandler.resetErrors();
      // No lock: this object's reader, error handler, security settings and context are its
      // own, and Xerces-C parses on separate reader objects run side by side once the
      // caller has initialised the library (which stays the caller's, done once per process).
      m_reader->parse(source);
      document = m_reader->takeDocument();
    } catch (const KxlRefusal& refusal) {
      // The reader unwinds from inside the document; what it built of it goes with the reader.
      return refuse(refusal);
    } catch (...) {
      // Any failure of the reader itself (out of memory, an unreadable stream) is a
      // failure of the parse, never of the service.
      return fail(KXL_FAILURE);
    }
  }
  // Broken XML never reaches the dispatch, also when a warning came before the error.
  if (m_errorHandler.sawError() || m_errorHandler.sawFatalError()) {
    m_errorText = m_errorHandler.getMessage();
    m_errorKey = m_errorHandler.getKey();
    return KXL_FAILURE;
  }
  int result = KXL_FAILURE;
  try {
    result = rootDispatch(*document);
  } catch (...) {
    // The element readers throw only when memory runs out.
    return fail(KXL_FAILURE);
  }
  if (result == KXL_SUCCESS) return result;
  return fail(result);
}

int CKxlParser::parseBytes(const void* bytes, size_t count, const XMLCh* encoding) {
  xercesc::MemBufInputSource source(static_cast<const XMLByte*>(bytes), count, "VemoraInputData", false);
  if (encoding) source.setEncoding(encoding);
  return parseSource(source);
}

// XML allows no NUL byte anywhere. One is refused by a code of its own before the XML reader
// starts: a request holding one is a request some C-string reader on its way would have read
// as ending there, that is, as another request.
int CKxlParser::parse(const CVemString& text) {
  const char* chars = text;
  if (!chars) chars = "";
  const size_t length = text.length();
  if (length > m_maxRequestSize) return refuseSize();
  if (const void* nul = std::memchr(chars, '\0', length))
    return refuse({KXL_PARSER_NULCHARACTER, "KXL_PARSER_NULCHARACTER_AT",
                   icu::Formattable(static_cast<int64_t>(static_cast<const char*>(nul) - chars))});
  return parseBytes(chars, length, nullptr);
}

// The characters are handed over as UTF-16 in this machine's byte order.
int CKxlParser::parse(const CVemUString& text) {
  const size_t units = static_cast<size_t>(text.length());
  if (units > m_maxRequestSize) return refuseSize();
  return parseBytes(text.getBuffer(), units * sizeof(UChar), xercesc::XMLUni::fgUTF16LEncodingString);
}

int CKxlParser::parse(IVemRequestReader* reader) {
  if (!reader) return KXL_PARSER_NOINPUT;
  const char* text = reader->getRequestText();
  if (!text) text = "";
  // One byte past the limit tells a text over it; the rest is never touched.
  const size_t scanned = m_maxRequestSize < SIZE_MAX ? m_maxRequestSize + 1 : SIZE_MAX;
  const size_t length = strnlen(text, scanned);
  if (length > m_maxRequestSize) return refuseSize();
  return parseBytes(text, length, nullptr);
}

// Configuration files are read as local files only: a path never makes the reader
// fetch a URL.
int CKxlParser::parseFile(const CVemUString& path) {
  try {
    xercesc::LocalFileInputSource source(path.getBuffer());
    return parseSource(source);
  } catch (...) {
    m_command.reset();
    return fail(KXL_FAILURE);
  }
}

int CKxlParser::parseFile(const char* path) { return parseFile(CVemUString(path ? path : "")); }

void CKxlParser::replaceContext(VemRef<CFormatter> formatter) {
  if (!formatter) return;
  std::unique_ptr<CKxlParseContext> context(new CKxlParseContext(formatter.get()));
  if (context) m_context = std::move(context);
}

void CKxlParser::setLocale(const CVemUString& language, const CVemUString& country, const CVemUString& variant) {
  replaceContext(VemRef<CFormatter>(new CFormatter(language, country, variant)));
}

void CKxlParser::resetLocale() { replaceContext(VemRef<CFormatter>(new CFormatter)); }

void CKxlParser::setSeparators(UChar coordSeparator, UChar tupleSeparator) {
  m_context->setSeparators(coordSeparator, tupleSeparator);
}

IKxlObject* CKxlParser::getCommand() { return m_command.shareRef(); }

int CKxlParser::rootDispatch(const kxl::Document& document) {
  m_context->setReadsRequest(false);
  const Node* root = document.getDocumentElement();
  if (!root) return KXL_PARSER_ROOTNOTFOUND;
  if (!tagIs(root, "KXML")) return KXL_KXML_TAGNOTFOUND;
  m_context->setVersion(root->getAttribute(u"version"), -1);
  // A MAPUNITS element sets the units of its own document only: without this the units
  // of the previous document would convert this one's scales.
  m_context->renewMapUnits();
  m_context->renewRefusal();
  m_context->renewSharedNames();

  // The section is the first element in document order and the command the second: the
  // section's first child element, or the element that follows a section without one. Both
  // are reached directly; nothing else of the document is visited.
  const Node* section = root->getFirstElementChild();
  if (!section) return KXL_FAILURE;
  const bool isConfig = tagIs(section, "CONFIG");
  // The elements of a REQUEST check the where clauses and name lists they read.
  m_context->setReadsRequest(tagIs(section, "REQUEST"));
  const Node* command = section->getFirstElementChild();
  if (!command) command = section->getNextElementSibling();
  if (!isConfig && !command) return KXL_FAILURE;
  const CVemUString commandName(command ? command->getTagName() : u"");

  if (tagIs(section, "ADMIN")) {
    if (commandName.isEqualTo(CVemUString("ADDSERVICE")))
      return readCommand(new CKxlAddServiceElement(m_context.get()), command, m_command);
    if (commandName.isEqualTo(CVemUString("REMOVESERVICE")))
      return readCommand(new CKxlRemoveServiceElement(m_context.get()), command, m_command);
    if (commandName.isEqualTo(CVemUString("CHANGESERVICE")))
      return readCommand(new CKxlChangeServiceElement(m_context.get()), command, m_command);
    return KXL_ADMIN_UNKNOWNCOMMAND;
  }
  if (tagIs(section, "REQUEST")) {
    if (!isRequestCommand(commandName)) return KXL_REQUEST_UNKNOWNCOMMAND;
    IKxlObject* requestCommand = nullptr;
    const int result = createRequestCommand(command, m_context.get(), m_allowRequestOutput, requestCommand);
    m_command.reset(requestCommand);
    return result;
  }
  if (isConfig) return readCommand(new CKxlConfigElement(m_context.get()), section, m_command);
  return KXL_KXML_UNKNOWNCOMMAND;
}
