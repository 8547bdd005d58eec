// Test doubles of the data sources that the partitioned feature class and the combined raster
// dataset drive: a feature class of point features (over vemtest's feature class double), a
// spatial-database layer, and raster datasets with streams of one-row blocks.
#pragma once
#include <string>
#include <vector>

#include "coordsys/IVemCoordSys.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemFeatureImpl.h"
#include "dataobjects/CVemFieldCollectionImpl.h"
#include "dataobjects/CVemFieldImpl.h"
#include "dataobjects/CVemRasterDataBlockImpl.h"
#include "dataobjects/CVemRowImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/CVemVariantCollection.h"
#include "dataobjects/IVemDataObjects.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "vemtest/DataDoubles.h"
#include "vemtest/FeatureClassDouble.h"

// A feature class of point features whose field NAME holds "<name>-<i>"; its fields are
// qualified as "OWNER.<name>.NAME" and "POP".
class TestFeatureClass : public vemtest::FeatureClassDouble {
 public:
  TestFeatureClass(const std::string& name, int records, IVemCoordSys* coordSys = nullptr)
      : FeatureClassDouble(CVemUString(name.c_str()), VemFeatureTypePoint, CVemUString(("SHAPE_" + name).c_str()),
                           {VemRef<IVemObject>(new CVemFieldImpl(CVemUString(("OWNER." + name + ".NAME").c_str()), 30L,
                                                                 static_cast<short>(0), IVemField::TypeString)),
                            VemRef<IVemObject>(new CVemFieldImpl(CVemUString("POP"), 10L, static_cast<short>(2),
                                                                 IVemField::TypeDouble))},
                           nullptr, coordSys) {
    for (int i = 0; i < records; ++i) {
      VemRef<CVemVariantCollection> values(new CVemVariantCollection(2));
      VemRef<CVemVariant> label(new CVemVariant(CVemUString((name + "-" + std::to_string(i)).c_str())));
      VemRef<CVemVariant> pop(new CVemVariant(static_cast<double>(i)));
      values->set(0, label.get());
      values->set(1, pop.get());
      VemRef<CVemRowImpl> row(new CVemRowImpl(*m_fields, *values));
      CVemPt at(i, i);
      VemRef<CVemMultiPointImpl> point(new CVemMultiPointImpl(&at, 1, 0));
      m_records.emplace_back(new CVemFeatureImpl(row.get(), point.get()));
    }
  }

 private:
  ~TestFeatureClass() override = default;
};

class TestFeatureClassCollection : public IVemFeatureClassCollection {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestFeatureClassCollection(std::vector<IVemFeatureClass*> classes) {
    for (IVemFeatureClass* c : classes) m_classes.push_back(VemRef<IVemFeatureClass>::share(c));
  }
  IVemFeatureClass* get(int index) const override {
    if (index < 0 || index >= getCount()) return nullptr;
    return VemRef<IVemFeatureClass>(m_classes[index]).detach();
  }
  int getCount() const override { return static_cast<int>(m_classes.size()); }
  VEMTEST_QUERY_INTERFACE(IVemFeatureClassCollection, IID_IVemFeatureClassCollection)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestFeatureClassCollection() override = default;
  std::vector<VemRef<IVemFeatureClass>> m_classes;
};

// A spatial-database layer over feature classes (null entries allowed).
class TestKrvLayer : public IVemKrvLayer {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestKrvLayer(std::vector<IVemFeatureClass*> classes) : m_classes(std::move(classes)) {}
  void addDataListener(IVemDataListener*) override {}
  void removeDataListener(IVemDataListener*) override {}
  const CVemUString& getName() const override { return m_name; }
  IVemEnvelope* getExtent() override { return nullptr; }
  IVemCoordSys* getCoordSys() const override { return nullptr; }
  void setCoordSys(IVemCoordSys*) override {}
  IVemFeatureClassCollection* getFeatureClasses(VemFeatureType) const override {
    return new TestFeatureClassCollection(m_classes);
  }
  IVemFeatureClassCollection* getFeatureClasses() const override { return new TestFeatureClassCollection(m_classes); }
  VEMTEST_QUERY_INTERFACE(IVemKrvLayer, IID_IVemDataset, IID_IVemGeoDataset, IID_IVemFeatureDataset, IID_IVemKrvLayer)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestKrvLayer() override = default;
  std::vector<IVemFeatureClass*> m_classes;
  CVemUString m_name = "layer";
};

// A stream of `rows` one-row blocks of `width` four-byte pixels, row r filled with byte
// `tag` + r (`short` cuts each block's data to that many bytes); the fetch modes it offers.
class TestRasterStream : public IVemRasterInputStream {
  VEM_REFCOUNT_IMPL
 public:
  TestRasterStream(long modes, int rows, long width, unsigned char tag, long shortBytes = -1)
      : m_modes(modes), m_rows(rows), m_width(width), m_tag(tag), m_short(shortBytes) {}
  long mode = 0;
  int hasMore() override { return m_at < m_rows; }
  IVemRasterDataBlock* getData() override {
    if (m_at >= m_rows) return nullptr;
    long length = m_short >= 0 ? m_short : m_width * 4;
    std::vector<unsigned char> bytes(static_cast<size_t>(length), static_cast<unsigned char>(m_tag + m_at));
    VemRef<CVemVariant> data(new CVemVariant(bytes.data(), length));
    CVemRasterDataBlockImpl* block = new CVemRasterDataBlockImpl(data.get(), 5, 7 + m_at, m_width, 1, 3);
    block->setGeoReference(2, 0, 100, 0, -2, 200);
    ++m_at;
    return block;
  }
  long getFetchModes() override { return m_modes; }
  int setFetchMode(long requested) override {
    if (!(m_modes & requested)) return 0;
    mode = requested;
    return 1;
  }
  void reset() override { m_at = 0; }
  VEMTEST_QUERY_INTERFACE(IVemRasterInputStream, IID_IVemRasterInputStream)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestRasterStream() override = default;
  long m_modes;
  int m_rows;
  long m_width;
  unsigned char m_tag;
  long m_short;
  int m_at = 0;
};

class TestStreamCollection : public IVemRasterInputStreamCollection {
  VEM_REFCOUNT_IMPL
 public:
  explicit TestStreamCollection(int count) : m_count(count) {}
  long getCount() override { return m_count; }
  IVemRasterInputStream* get(long index) override {
    return index >= 0 && index < m_count ? new TestRasterStream(1, 1, 1, static_cast<unsigned char>(index)) : nullptr;
  }
  long getBandNumber(long index) override { return index + 1; }
  VEMTEST_QUERY_INTERFACE(IVemRasterInputStreamCollection, IID_IVemRasterInputStreamCollection)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestStreamCollection() override = default;
  int m_count;
};

class TestRaster : public IVemRaster {
  VEM_REFCOUNT_IMPL
 public:
  TestRaster(IVemRasterInputStream* colour, IVemRasterInputStreamCollection* streams)
      : m_colour(VemRef<IVemRasterInputStream>::share(colour)),
        m_streams(VemRef<IVemRasterInputStreamCollection>::share(streams)) {}
  IVemRasterInputStreamCollection* getStreams() override {
    return VemRef<IVemRasterInputStreamCollection>(m_streams).detach();
  }
  IVemRasterInputStream* getRGBStream() override { return VemRef<IVemRasterInputStream>(m_colour).detach(); }
  int canBeScaled() override { return 0; }
  void setScale(double) override {}
  double getScale() override { return 1; }
  VEMTEST_QUERY_INTERFACE(IVemRaster, IID_IVemRaster)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestRaster() override = default;
  VemRef<IVemRasterInputStream> m_colour;
  VemRef<IVemRasterInputStreamCollection> m_streams;
};

// A raster dataset whose search sets `status` and gives a raster of the colour stream and
// the stream collection (each may be null) when `status` is 0.
class TestRasterDataset : public IVemRasterDataset {
  VEM_REFCOUNT_IMPL
 public:
  TestRasterDataset(int geoReferenced, int status, IVemRasterInputStream* colour,
                    IVemRasterInputStreamCollection* streams, IVemEnvelope* extent = nullptr)
      : m_geoReferenced(geoReferenced),
        m_status(status),
        m_colour(VemRef<IVemRasterInputStream>::share(colour)),
        m_streams(VemRef<IVemRasterInputStreamCollection>::share(streams)),
        m_extent(VemRef<IVemEnvelope>::share(extent)) {}
  int searches = 0;
  void addDataListener(IVemDataListener*) override {}
  void removeDataListener(IVemDataListener*) override {}
  const CVemUString& getName() const override { return m_name; }
  IVemRasterBandCollection* getRasterBands() override { return nullptr; }
  IVemCoordSys* getCoordSys() override { return nullptr; }
  IVemPolygon* getFootPrint() override { return nullptr; }
  IVemEnvelope* getExtent() override { return VemRef<IVemEnvelope>(m_extent).detach(); }
  int isGeoReferenced() override { return m_geoReferenced; }
  long getWidth() override { return 10; }
  long getHeight() override { return 10; }
  void getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) override {
    a = e = 1;
    b = c = d = f = 0;
  }
  IVemRasterColorMap* getColorMap() override { return nullptr; }
  IVemRaster* search(IVemRasterQuery*, int& status) override {
    ++searches;
    status = m_status;
    return m_status == 0 ? new TestRaster(m_colour.get(), m_streams.get()) : nullptr;
  }
  VEMTEST_QUERY_INTERFACE(IVemRasterDataset, IID_IVemDataset, IID_IVemRasterDataset)
  IVemObject* clone() const override { return nullptr; }

 private:
  ~TestRasterDataset() override = default;
  int m_geoReferenced, m_status;
  VemRef<IVemRasterInputStream> m_colour;
  VemRef<IVemRasterInputStreamCollection> m_streams;
  VemRef<IVemEnvelope> m_extent;
  CVemUString m_name = "raster";
};

inline VemRef<CVemEnvelopeImpl> envelopeOf(double x0, double y0, double x1, double y1) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl);
  e->set(x0, y0, x1, y1);
  return e;
}
