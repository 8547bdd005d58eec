// What every command element shares (IKxlCommand): its id, the request version and
// separators it was read with, and the reading of an ENVIRONMENT child that changes
// the separators for every element read after it.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvironment.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/KxlResultCodes.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlCommand : public IKxlObject {
 public:
  // The command's own interface id (IID_IKxlConfig, IID_IKxlAddService, ...).
  virtual long getCommandId() = 0;
  virtual CKxlValue& getVersion() = 0;
  // Integer values holding the character code; getChar gives the character.
  virtual CKxlValue& getCoordSeparator() = 0;
  virtual CKxlValue& getTupleSeparator() = 0;
};

template <class Interface>
class CKxlCommandElement : public CKxlElement<Interface> {
 public:
  long getCommandId() override { return m_commandId; }
  CKxlValue& getVersion() override { return m_version; }
  CKxlValue& getCoordSeparator() override { return m_coordSeparator; }
  CKxlValue& getTupleSeparator() override { return m_tupleSeparator; }

  // 24, 9000, 9002, the command's own id and, for the configuration commands, 9003.
  void* queryInterface(long id) override {
    if (id == IID_IKxlCommand || id == m_commandId || (m_isConfig && id == IID_IKxlConfig)) {
      this->addRef();
      return static_cast<Interface*>(this);
    }
    return CKxlElement<Interface>::queryInterface(id);
  }

 protected:
  CKxlCommandElement(const CKxlParseContext* context, long commandId, bool isConfig)
      : CKxlElement<Interface>(context), m_commandId(commandId), m_isConfig(isConfig) {
    m_version.setString(this->m_context.getVersion());
    m_coordSeparator.setInt(this->m_context.getCoordSeparator());
    m_tupleSeparator.setInt(this->m_context.getTupleSeparator());
  }

  // Reads the ENVIRONMENT child of `element`, when there is one, into `environment`
  // (which keeps it also when its read fails) and takes its separators into the
  // command's values and context. Returns 1 or the environment's code.
  int readEnvironment(const kxl::Node* element, VemRef<CKxlEnvironment>& environment) {
    const kxl::Node* node = nullptr;
    if (!findChildElement(element, "ENVIRONMENT", node)) return KXL_SUCCESS;
    environment.reset(new CKxlEnvironment(&this->m_context));
    if (!environment) return KXL_FAILURE;  // out of memory
    int result = environment->read(static_cast<const kxl::Node*>(node));
    if (result != KXL_SUCCESS) return result;
    VemRef<IKxlSeparators> separators(environment->getSeparators());
    if (!separators) return KXL_SUCCESS;
    if (separators->getCoordinateSeparator()->isValid()) {
      m_coordSeparator = *separators->getCoordinateSeparator();
      this->m_context.setCoordSeparator(m_coordSeparator.getChar());
    }
    if (separators->getTupleSeparator()->isValid()) {
      m_tupleSeparator = *separators->getTupleSeparator();
      this->m_context.setTupleSeparator(m_tupleSeparator.getChar());
    }
    return KXL_SUCCESS;
  }

  // Reads the ENVIRONMENT child for its separators only and lets the element go, as the
  // request commands do; 1 or the environment's code.
  int readEnvironmentSeparators(const kxl::Node* element) {
    VemRef<CKxlEnvironment> environment;
    return readEnvironment(element, environment);
  }

  CKxlValue m_version{this->m_context.borrowFormatter()};
  CKxlValue m_coordSeparator{this->m_context.borrowFormatter()};
  CKxlValue m_tupleSeparator{this->m_context.borrowFormatter()};

 private:
  long m_commandId;
  bool m_isConfig;
};
