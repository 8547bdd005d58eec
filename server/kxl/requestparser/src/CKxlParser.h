// The parser object behind createKxlParser: the XML reader with its error handler and
// security settings, the parse context of the requests, and the root dispatch.
#pragma once
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <memory>

#include "CKxlTreeReader.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlErrorHandler.h"
#include "requestparser/CKxlParseContext.h"
#include "requestparser/IKxlParser.h"

class CKxlParser : public IKxlParser {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  CKxlParser();
  // False when construction ran out of memory.
  bool isComplete() const { return m_context != nullptr; }

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }
  int parse(const CVemString& text) override;
  int parse(const CVemUString& text) override;
  int parse(IVemRequestReader* reader) override;
  int parseFile(const char* path) override;
  int parseFile(const CVemUString& path) override;
  void setLocale(const CVemUString& language, const CVemUString& country, const CVemUString& variant) override;
  void resetLocale() override;
  void setSeparators(UChar coordSeparator, UChar tupleSeparator) override;
  void setAllowRequestOutput(int allowed) override { m_allowRequestOutput = allowed; }
  IKxlObject* getCommand() override;
  const CVemUString& getErrorText() override { return m_errorText; }
  const CVemString& getErrorKey() override { return m_errorKey; }
  void setMaxRequestSize(size_t bytes) override { m_maxRequestSize = bytes; }
  size_t getMaxRequestSize() const override { return m_maxRequestSize; }

 protected:
  ~CKxlParser() override = default;

 private:
  // Builds the XML reader of one parse; parseSource frees it once the document is read.
  void newReader();
  // Reads `source` and dispatches the document; parser objects on separate threads never
  // wait for each other.
  int parseSource(const xercesc::InputSource& source);
  int parseBytes(const void* bytes, size_t count, const XMLCh* encoding);
  int rootDispatch(const kxl::Document& document);
  int fail(int code);
  // Fails with the refusal's code and the text that names its value.
  int refuse(const KxlRefusal& refusal);
  int refuseSize();
  // A new context over `formatter`; without the formatter or memory for the context the
  // current context stays.
  void replaceContext(VemRef<CFormatter> formatter);

  CVemUString m_errorText;
  CVemString m_errorKey;
  int m_allowRequestOutput = 0;
  size_t m_maxRequestSize = kxl::kDefaultMaxRequestSize;
  // Declared before the reader that points to them, so that they outlive it.
  CKxlErrorHandler m_errorHandler;
  xercesc::SecurityManager m_securityManager;
  // Only while a parse reads the text.
  std::unique_ptr<CKxlTreeReader> m_reader;
  std::unique_ptr<CKxlParseContext> m_context;
  VemRef<IKxlObject> m_command;
};
