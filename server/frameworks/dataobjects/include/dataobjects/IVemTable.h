// IVemTable and the feature classes built on it (spatial-database feature classes,
// shapefiles), and the feature-class collection.
#pragma once
#include "dataobjects/IVemDataset.h"
#include "dataobjects/dataobjects_export.h"

class IVemField;
class IVemFieldCollection;
class IVemGCIndexService;
class IVemRow;

class DATAOBJECTS_EXPORT IVemTable : public IVemSearchable {
 public:
  // Each with a reference; null when there is no such field.
  virtual IVemField* getField(const CVemUString& name) const = 0;
  virtual IVemField* getField(int index) const = 0;
  virtual int getFieldCount() const = 0;
  virtual IVemFieldCollection* getFields() const = 0;
  // One record by number with the fields named in `subFields` (space-separated, "#ALL#"
  // for all), with a reference.
  virtual IVemRow* getRecord(int recordNumber, CVemUString& subFields) const = 0;
  // The number of records that meet `query`; all records for a null query.
  virtual long getRecCount(IVemQuery* query) = 0;

 protected:
  ~IVemTable() override;
};

// A table whose records have a shape.
class DATAOBJECTS_EXPORT IVemFeatureClass : public IVemTable {
 public:
  // The extent of all shapes, with a reference.
  virtual IVemEnvelope* getExtent() const = 0;
  virtual IVemCoordSys* getCoordSys() = 0;
  // Null is ignored.
  virtual void setCoordSys(IVemCoordSys* coordSys) = 0;
  virtual VemFeatureType getFeatureType() const = 0;
  virtual const CVemUString& getShapeFieldName() const = 0;
  // The geocoding index of this class in its default index directory, with a reference;
  // null when the class has none.
  virtual IVemGCIndexService* getGCIndexService(const char* indexName, int mode) = 0;
  // The same in `indexDirectory`; an empty directory means the default one.
  virtual IVemGCIndexService* getGCIndexService2(CVemUString& indexDirectory, const char* indexName, int mode) = 0;

 protected:
  ~IVemFeatureClass() override;
};

// A feature class of the spatial database.
class DATAOBJECTS_EXPORT IVemKrvFeatureClass : public IVemFeatureClass {
 protected:
  ~IVemKrvFeatureClass() override;
};

class DATAOBJECTS_EXPORT IVemShapeFile : public IVemFeatureClass {
 public:
  virtual void close() = 0;
  virtual int getFeatureCount() const = 0;
  virtual void reset() = 0;

 protected:
  ~IVemShapeFile() override;
};

class DATAOBJECTS_EXPORT IVemFeatureClassCollection : public IVemObject {
 public:
  // With a reference; null out of range or for an empty entry.
  virtual IVemFeatureClass* get(int index) const = 0;
  virtual int getCount() const = 0;

 protected:
  ~IVemFeatureClassCollection() override;
};
