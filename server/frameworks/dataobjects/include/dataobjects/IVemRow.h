// IVemData, IVemRow and IVemFeature: the records a cursor hands out. A caller asks the
// IVemData it gets for IVemFeature (8) or IVemRow (35).
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"

class CVemVariant;
class IVemField;
class IVemFeatureGeometry;

// Marks records; it has no operations of its own.
class DATAOBJECTS_EXPORT IVemData : public IVemObject {
 protected:
  ~IVemData() override;
};

class DATAOBJECTS_EXPORT IVemRow : public IVemData {
 public:
  // With a reference; null when out of range.
  virtual IVemField* getField(int index) const = 0;
  virtual int getFieldCount() const = 0;
  // With a reference; null for a missing value.
  virtual CVemVariant* getValue(int index) const = 0;
  // The index of the field of this name, -1 when there is none.
  virtual int find(const CVemUString& name) const = 0;
  // A text that describes the value; empty when the source has none.
  virtual const CVemUString& getValueDescription(int index) const = 0;

 protected:
  ~IVemRow() override;
};

class DATAOBJECTS_EXPORT IVemFeature : public IVemRow {
 public:
  // With a reference; null for a record without shape.
  virtual IVemFeatureGeometry* getGeometry() const = 0;

 protected:
  ~IVemFeature() override;
};
