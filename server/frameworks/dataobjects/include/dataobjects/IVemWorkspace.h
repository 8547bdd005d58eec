// IVemWorkspace: a connection to one data source and the datasets it holds; and the
// workspace collection.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"

class IVemCoordSys;
class IVemDataset;
class IVemDatasetCollection;
class IVemFieldCollection;

class DATAOBJECTS_EXPORT IVemWorkspace : public IVemObject {
 public:
  // Non-zero when connected; sources without a login ignore both texts and return 1.
  virtual int connect(const CVemUString& user, const CVemUString& password) = 0;
  virtual void disconnect() = 0;
  virtual const CVemUString& getName() const = 0;
  // Every dataset of the workspace, with a reference.
  virtual IVemDatasetCollection* getDatasets() const = 0;
  // With a reference; null when the workspace has no dataset of that name.
  virtual IVemDataset* getDataset(const CVemUString& name) = 0;
  // The coordinate system of datasets that bring none.
  virtual void setDefaultCoordSys(IVemCoordSys* coordSys) = 0;
  virtual IVemCoordSys* getDefaultCoordSys() = 0;
  // The fields of a table of the workspace, with a reference.
  virtual IVemFieldCollection* getTableFields(const CVemUString& tableName) = 0;

 protected:
  ~IVemWorkspace() override;
};

class DATAOBJECTS_EXPORT IVemWorkspaceCollection : public IVemObject {
 public:
  // With a reference; null out of range or for an empty entry.
  virtual IVemWorkspace* get(int index) const = 0;
  virtual int getCount() const = 0;
  // The first workspace whose name equals `name` exactly (case counts), with a
  // reference; null when none.
  virtual IVemWorkspace* find(const CVemUString& name) const = 0;
  // Appends the workspace with a reference of the collection's own.
  virtual void add(const IVemWorkspace& workspace) = 0;

 protected:
  ~IVemWorkspaceCollection() override;
};
