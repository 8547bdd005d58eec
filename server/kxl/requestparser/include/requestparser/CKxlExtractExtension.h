// The extract EXTENSION of a layer (how the extract service writes the layer's
// features) with its OUTPUTFILE and the OUTPUTFIELD children naming the fields to write.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/IKxlExtension.h"
#include "requestparser/KxlElementIds.h"

class REQUESTPARSER_EXPORT IKxlOutputField : public IKxlObject {
 public:
  // The field name, qualified with the layer's table name when it has one.
  virtual CKxlValue* getName() = 0;
  virtual CKxlValue* getAlias() = 0;
};

class REQUESTPARSER_EXPORT IKxlOutputFile : public IKxlObject {
 public:
  // The OUTPUTFIELD elements, with a reference on the list.
  virtual CVemObjectList* getOutputFields() = 0;
  virtual CKxlValue* getFile() = 0;
};

class REQUESTPARSER_EXPORT IKxlExtractExtension : public IKxlExtension {
 public:
  // The OUTPUTFILE (with a reference), or null.
  virtual IKxlOutputFile* getOutputFile() = 0;
  virtual CKxlValue* getClip() = 0;
  virtual CKxlValue* getCodePage() = 0;
};

class REQUESTPARSER_EXPORT CKxlOutputField : public CKxlElement<IKxlOutputField> {
 public:
  CKxlOutputField(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlOutputField); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getName() override { return &m_name; }
  CKxlValue* getAlias() override { return &m_alias; }
  // 131 without alias, 132 without name, else 1.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_alias{m_context.borrowFormatter()};
  CKxlValue m_name{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlOutputFile : public CKxlElement<IKxlOutputFile> {
 public:
  CKxlOutputFile(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlOutputFile); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CVemObjectList* getOutputFields() override { return m_fields.shareRef(); }
  CKxlValue* getFile() override { return &m_file; }
  // The first failing OUTPUTFIELD's code, else 1 (also without fields).
  int read(const kxl::Node* element);

 protected:
  ~CKxlOutputFile() override = default;

 private:
  CKxlValue m_file{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_fields{new CVemObjectList};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlExtractExtension : public CKxlElement<IKxlExtractExtension> {
 public:
  CKxlExtractExtension(const CKxlParseContext* context, const CVemUString& fieldQualifier)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  // 24, 9000, 9088 and 9093.
  void* queryInterface(long id) override;
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getType() override { return &m_type; }
  IKxlOutputFile* getOutputFile() override { return m_outputFile.shareRef(); }
  CKxlValue* getClip() override { return &m_clip; }
  CKxlValue* getCodePage() override { return &m_codePage; }
  // 133 without EXTRACTPARAMS, the OUTPUTFILE's result when there is one, else 1.
  int read(const kxl::Node* element);

 protected:
  ~CKxlExtractExtension() override = default;

 private:
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_clip{m_context.borrowFormatter()};
  CKxlValue m_codePage{m_context.borrowFormatter()};
  VemRef<CKxlOutputFile> m_outputFile;
  CVemUString m_fieldQualifier;
};
