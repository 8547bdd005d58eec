// CVemPartitionedFeatureClass: one feature class made of partition datasets of a workspace,
// each covering an envelope. The table and feature-class questions are answered from the
// partition added last; a search walks the partitions that meet the query's filters and
// hands their features on with unqualified field names.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemPartitionedFeatureClass.h"
#include "dataobjects/dataobjects_export.h"

class CVemEnvelopeImpl;
class CVemPartition;

class DATAOBJECTS_EXPORT CVemPartitionedFeatureClass : public IVemPartitionedFeatureClass {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // No partitions, an empty extent, no coordinate system.
  CVemPartitionedFeatureClass(const CVemUString& name, VemFeatureType featureType);
  CVemPartitionedFeatureClass(const CVemPartitionedFeatureClass&) = delete;
  CVemPartitionedFeatureClass& operator=(const CVemPartitionedFeatureClass&) = delete;

  // Keeps the dataset and a copy of the envelope; the new partition comes first.
  void addPartition(IVemDataset& dataset, IVemEnvelope& envelope) override;
  // A cursor over the features of every partition whose envelope meets the query's filters
  // (all partitions for a query without filters), newest partition first.
  IVemCursor* search(IVemQuery* query) const override;
  // The partitions whose envelope meets `envelope`, given in `coordSys`.
  IVemPartitionCursor* search(IVemEnvelope* envelope, IVemCoordSys* coordSys) const override;

  void addDataListener(IVemDataListener* listener) override {}
  void removeDataListener(IVemDataListener* listener) override {}
  const CVemUString& getName() const override { return m_name; }

  // The first partition's fields, copied with the name after its last ".".
  IVemField* getField(const CVemUString& name) const override;
  IVemField* getField(int index) const override;
  int getFieldCount() const override;
  IVemFieldCollection* getFields() const override;
  // Records are reached through search only.
  IVemRow* getRecord(int recordNumber, CVemUString& subFields) const override { return nullptr; }
  long getRecCount(IVemQuery* query) override { return 0; }

  // The union of the partition envelopes, with a reference.
  IVemEnvelope* getExtent() const override;
  // The set system, else the first partition's (kept from then on), with a reference.
  IVemCoordSys* getCoordSys() override;
  void setCoordSys(IVemCoordSys* coordSys) override;
  VemFeatureType getFeatureType() const override { return m_featureType; }
  // The first partition's shape field name; empty without one.
  const CVemUString& getShapeFieldName() const override;
  IVemGCIndexService* getGCIndexService(const char* indexName, int mode) override { return nullptr; }
  IVemGCIndexService* getGCIndexService2(CVemUString& indexDirectory, const char* indexName, int mode) override {
    return nullptr;
  }

  // 4, 9, 24, 42 and 51.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemPartitionedFeatureClass() override;

 private:
  // The first partition's table, with a reference; null without partition.
  IVemTable* firstTable() const;

  VemFeatureType m_featureType;
  CVemUString m_name;
  VemRef<IVemCoordSys> m_coordSys;
  CVemPartition* m_partitions = nullptr;
  VemRef<CVemEnvelopeImpl> m_extent;
  // The shape field name is copied here: the first table may not outlive the call.
  mutable CVemUString m_shapeFieldName;
};
