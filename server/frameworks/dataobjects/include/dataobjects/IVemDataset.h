// IVemDataset and the datasets built on it: searchable datasets, datasets with an extent
// and a coordinate system, feature datasets and spatial-database layers; the dataset
// collection; and the listener interfaces that nothing in the system implements.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"
#include "geomkit/VemFeatureTypes.h"

class IVemCoordSys;
class IVemCursor;
class IVemDataset;
class IVemEnvelope;
class IVemFeatureClassCollection;
// The query objects are declared with their own classes; a search takes a pointer.
class IVemQuery;

class DATAOBJECTS_EXPORT IVemDataEvent : public IVemObject {
 public:
  virtual IVemDataset* getDataset() const = 0;
  virtual long getEventType() const = 0;

 protected:
  ~IVemDataEvent() override;
};

class DATAOBJECTS_EXPORT IVemDataListener : public IVemObject {
 public:
  virtual void dataChanged(IVemDataEvent* event) = 0;

 protected:
  ~IVemDataListener() override;
};

// Anything a workspace holds.
class DATAOBJECTS_EXPORT IVemDataset : public IVemObject {
 public:
  // No implementation of the system does anything with listeners.
  virtual void addDataListener(IVemDataListener* listener) = 0;
  virtual void removeDataListener(IVemDataListener* listener) = 0;
  virtual const CVemUString& getName() const = 0;

 protected:
  ~IVemDataset() override;
};

class DATAOBJECTS_EXPORT IVemSearchable : public IVemDataset {
 public:
  // A cursor over the records that meet `query` (a spatial query also filters by
  // geometry), with a reference; null when the search cannot start.
  virtual IVemCursor* search(IVemQuery* query) const = 0;

 protected:
  ~IVemSearchable() override;
};

class DATAOBJECTS_EXPORT IVemGeoDataset : public IVemDataset {
 public:
  virtual IVemEnvelope* getExtent() = 0;
  virtual IVemCoordSys* getCoordSys() const = 0;
  virtual void setCoordSys(IVemCoordSys* coordSys) = 0;

 protected:
  ~IVemGeoDataset() override;
};

// A dataset that holds feature classes of several feature types.
class DATAOBJECTS_EXPORT IVemFeatureDataset : public IVemGeoDataset {
 public:
  // The feature classes of `type`, with a reference.
  virtual IVemFeatureClassCollection* getFeatureClasses(VemFeatureType type) const = 0;
  virtual IVemFeatureClassCollection* getFeatureClasses() const = 0;

 protected:
  ~IVemFeatureDataset() override;
};

// A feature dataset of the spatial database.
class DATAOBJECTS_EXPORT IVemKrvLayer : public IVemFeatureDataset {
 protected:
  ~IVemKrvLayer() override;
};

class DATAOBJECTS_EXPORT IVemDatasetCollection : public IVemObject {
 public:
  // With a reference; null out of range or for an empty entry.
  virtual IVemDataset* get(int index) const = 0;
  virtual int getCount() const = 0;

 protected:
  ~IVemDatasetCollection() override;
};
