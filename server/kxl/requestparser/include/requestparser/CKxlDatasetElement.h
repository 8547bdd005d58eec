// The DATASET element (a dataset of a workspace, or the dataset of another layer) and
// its PARTITION children, each a named part of the dataset with its envelope.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlPartition : public IKxlObject {
 public:
  // With a reference for the caller, or null.
  virtual IKxlEnvelope* getEnvelope() = 0;
  virtual CKxlValue& getName() = 0;
};

class REQUESTPARSER_EXPORT CKxlPartitionElement : public CKxlElement<IKxlPartition> {
 public:
  explicit CKxlPartitionElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlPartition); }
  // 40 without a name, 41 without an ENVELOPE child, else the envelope's result.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  IKxlEnvelope* getEnvelope() override { return m_envelope.shareRef(); }
  CKxlValue& getName() override { return m_name; }

 protected:
  ~CKxlPartitionElement() override = default;

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  VemRef<CKxlEnvelopeElement> m_envelope;
};

class REQUESTPARSER_EXPORT IKxlDataset : public IKxlObject {
 public:
  // The CKxlPartitionElement list with a reference for the caller.
  virtual CVemObjectList* getPartitions() = 0;
  virtual CKxlValue& getName() = 0;
  virtual CKxlValue& getType() = 0;
  virtual CKxlValue& getWorkspace() = 0;
  virtual CKxlValue& getFromLayer() = 0;
  virtual CKxlValue& getDescription() = 0;
  virtual CKxlValue& getShowColorMapLegend() = 0;
};

class REQUESTPARSER_EXPORT CKxlDatasetElement : public CKxlElement<IKxlDataset> {
 public:
  explicit CKxlDatasetElement(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlDataset); }
  // A dataset of another layer ("fromlayer") reads neither name, type nor workspace;
  // any other needs its workspace (39). A failing PARTITION gives its code.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CVemObjectList* getPartitions() override { return m_partitions.shareRef(); }
  CKxlValue& getName() override { return m_name; }
  CKxlValue& getType() override { return m_type; }
  CKxlValue& getWorkspace() override { return m_workspace; }
  CKxlValue& getFromLayer() override { return m_fromLayer; }
  CKxlValue& getDescription() override { return m_description; }
  CKxlValue& getShowColorMapLegend() override { return m_showColorMapLegend; }

 protected:
  ~CKxlDatasetElement() override = default;

 private:
  CKxlValue m_name{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_workspace{m_context.borrowFormatter()};
  CKxlValue m_fromLayer{m_context.borrowFormatter()};
  CKxlValue m_description{m_context.borrowFormatter()};
  CKxlValue m_showColorMapLegend{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_partitions{new CVemObjectList};
};
