// Raster data blocks, the combined raster dataset with its count, dataset list, common
// extent and combined search, and the combined streams with their gathering of packed rows.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "DataSourceDoubles.h"
#include "DataTestSupport.h"
#include "dataobjects/CVemCRasterImpl.h"
#include "dataobjects/CVemCombinedRDatasetImpl.h"
#include "dataobjects/CVemDatasetCollectionImpl.h"
#include "dataobjects/CVemRQueryImpl.h"

namespace {

const CVemUString kEmpty;

std::vector<double> geoReferenceOf(IVemRasterDataBlock& block) {
  std::vector<double> g(6);
  block.getGeoReference(g[0], g[1], g[2], g[3], g[4], g[5]);
  return g;
}

std::vector<unsigned char> bytesOf(IVemRasterDataBlock& block) {
  VemRef<CVemVariant> data(block.getData());
  long length = 0;
  const unsigned char* bytes = data ? static_cast<const unsigned char*>(data->getBlobValue(length)) : nullptr;
  return bytes ? std::vector<unsigned char>(bytes, bytes + length) : std::vector<unsigned char>();
}

// A combined dataset over raster datasets that give the colour streams (null: none) and
// band collections of `bands` streams.
struct Combined {
  explicit Combined(std::vector<std::pair<TestRasterStream*, int>> rasters) {
    for (auto& r : rasters) {
      VemRef<TestStreamCollection> bands(new TestStreamCollection(r.second));
      VemRef<TestRasterDataset> dataset(new TestRasterDataset(1, 0, r.first, bands.get()));
      dataset_->addDataset(dataset.get());
      if (r.first) r.first->release();
    }
    query = VemRef<CVemRQueryImpl>(new CVemRQueryImpl(kEmpty, kEmpty, kEmpty));
    int status = 7;
    raster = VemRef<IVemRaster>(dataset_->search(query.get(), status));
    EXPECT_EQ(0, status);
  }
  VemRef<CVemCombinedRDatasetImpl> dataset_{new CVemCombinedRDatasetImpl};
  VemRef<CVemRQueryImpl> query;
  VemRef<IVemRaster> raster;
};

}  // namespace

TEST(RasterBlockTest, DescriptionCloneAndIds) {
  VemRef<CVemVariant> pixels(new CVemVariant("abcd", 4L));
  VemRef<CVemRasterDataBlockImpl> block(new CVemRasterDataBlockImpl(pixels.get(), 3, 4, 2, 1, 9));
  EXPECT_EQ((std::vector<double>{1, 0, 0, 1, 0, 0}), geoReferenceOf(*block));
  EXPECT_EQ("", utf8(block->getRasterID()));
  block->setGeoReference(1, 2, 3, 4, 5, 6);
  block->setRasterID(CVemUString("img-7"));
  EXPECT_EQ(2, pixels->refCount());

  VemRef<IVemObject> copied(block->clone());
  IVemRasterDataBlock* copy = static_cast<IVemRasterDataBlock*>(copied.get());
  EXPECT_EQ(3, pixels->refCount());
  VemRef<CVemVariant> shared(copy->getData());
  EXPECT_EQ(pixels.get(), shared.get());
  EXPECT_EQ((std::vector<long>{3, 4, 2, 1, 9}),
            (std::vector<long>{copy->getOffsetX(), copy->getOffsetY(), copy->getWidth(), copy->getHeight(),
                               copy->getPixelDepth()}));
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6}), geoReferenceOf(*copy));
  EXPECT_EQ("img-7", utf8(copy->getRasterID()));

  std::vector<long> ids;
  for (long id : {IID_IVemCursor, IID_IVemData, IID_IVemObject, IID_IVemRow, IID_IVemRasterDataBlock}) {
    if (!block->queryInterface(id)) continue;
    ids.push_back(id);
    block->release();
  }
  EXPECT_EQ((std::vector<long>{2, 24, 106}), ids);

  VemRef<CVemRasterDataBlockImpl> empty(new CVemRasterDataBlockImpl(nullptr, 0, 0, 0, 0, 3));
  EXPECT_EQ(nullptr, empty->getData());
}

TEST(CombinedRasterTest, DatasetsCountsAndExtent) {
  VemRef<CVemCombinedRDatasetImpl> combined(new CVemCombinedRDatasetImpl);
  EXPECT_EQ(0, combined->getCount());
  EXPECT_EQ(nullptr, combined->getDataset(0));
  EXPECT_EQ(nullptr, combined->getCommonExtent());
  EXPECT_EQ(0, combined->addDataset(nullptr));
  EXPECT_EQ(1, combined->isGeoReferenced());
  EXPECT_EQ(-1, combined->getWidth());
  double a, b, c, d, e, f;
  combined->getGeoReference(a, b, c, d, e, f);
  EXPECT_EQ((std::vector<double>{1, 0, 0, 0, -1, 1}), (std::vector<double>{a, b, c, d, e, f}));
  int status = 5;
  EXPECT_EQ(nullptr, combined->search(nullptr, status));

  VemRef<CVemEnvelopeImpl> left = envelopeOf(0, 0, 10, 10), right = envelopeOf(20, -5, 30, 5);
  VemRef<TestRasterDataset> geo1(new TestRasterDataset(1, 0, nullptr, nullptr, left.get())),
      geo2(new TestRasterDataset(1, 0, nullptr, nullptr, right.get())),
      plainImage(new TestRasterDataset(0, 0, nullptr, nullptr, left.get()));
  VemRef<TestDataset> notRaster(new TestDataset("table"));
  VemRef<CVemDatasetCollectionImpl> datasets(new CVemDatasetCollectionImpl(0));
  datasets->add(static_cast<IVemRasterDataset*>(geo1.get()));
  datasets->add(notRaster.get());
  datasets->add(nullptr);
  datasets->add(static_cast<IVemRasterDataset*>(plainImage.get()));
  datasets->add(static_cast<IVemRasterDataset*>(geo2.get()));
  EXPECT_EQ(2, combined->parseDatasets(datasets.get()));
  EXPECT_EQ(2, combined->getCount());
  VemRef<IVemRasterDataset> second(combined->getDataset(1));
  EXPECT_EQ(static_cast<IVemRasterDataset*>(geo2.get()), second.get());
  EXPECT_EQ(nullptr, combined->getDataset(2));

  VemRef<IVemEnvelope> extent(combined->getExtent());
  EXPECT_EQ((std::vector<double>{0, -5, 30, 15}),
            (std::vector<double>{extent->getX(), extent->getY(), extent->getWidth(), extent->getHeight()}));

  EXPECT_EQ(0, combined->parseWorkspace(nullptr));
  EXPECT_EQ(0, combined->parseDatasets(nullptr));
  EXPECT_EQ(0, combined->getCount());
  combined->addDataset(geo1.get());
  combined->clearCollection();
  EXPECT_EQ(0, combined->getCount());
}

TEST(CombinedRasterTest, EndsWithTheLastReferenceOfAnyHolder) {
  CVemCombinedRDatasetImpl* combined = new CVemCombinedRDatasetImpl;
  VemRef<TestRasterDataset> held(new TestRasterDataset(1, 0, nullptr, nullptr));
  combined->addDataset(held.get());
  EXPECT_EQ(2, held->refCount());
  combined->addRef();   // the source's reference, kept for its layer
  combined->release();  // the creator's: the source still holds the dataset
  EXPECT_EQ(2, held->refCount());
  combined->release();
  EXPECT_EQ(1, held->refCount());
}

// Holders on several threads take and give up references at the same time: no count is
// lost, so the dataset neither ends while it is held nor outlives its last holder.
TEST(CombinedRasterTest, HoldersOnSeveralThreadsEndItOnce) {
  VemRef<TestRasterDataset> held(new TestRasterDataset(1, 0, nullptr, nullptr));
  CVemCombinedRDatasetImpl* combined = new CVemCombinedRDatasetImpl;
  combined->addDataset(held.get());
  std::vector<std::thread> holders;
  for (int t = 0; t < 8; ++t)
    holders.emplace_back([combined] {
      for (int i = 0; i < 20000; ++i) {
        VemRef<IVemRasterDataset> asked = VemRef<IVemRasterDataset>::query(combined, IID_IVemRasterDataset);
        ASSERT_TRUE(asked);
      }
    });
  for (std::thread& holder : holders) holder.join();
  EXPECT_EQ(1, combined->refCount());
  EXPECT_EQ(2, held->refCount());
  combined->release();
  EXPECT_EQ(1, held->refCount());
}

TEST(CombinedRasterTest, SearchStopsAtTheFirstFailingDataset) {
  VemRef<TestRasterStream> colour(new TestRasterStream(1, 1, 1, 0));
  VemRef<TestStreamCollection> bands(new TestStreamCollection(3));
  VemRef<TestRasterDataset> good(new TestRasterDataset(1, 0, colour.get(), bands.get())),
      failing(new TestRasterDataset(1, -1, nullptr, nullptr)),
      after(new TestRasterDataset(1, 0, colour.get(), nullptr));
  VemRef<CVemCombinedRDatasetImpl> combined(new CVemCombinedRDatasetImpl);
  combined->addDataset(good.get());
  combined->addDataset(failing.get());
  combined->addDataset(after.get());
  VemRef<CVemRQueryImpl> query(new CVemRQueryImpl(kEmpty, kEmpty, kEmpty));
  int status = 0;
  VemRef<IVemRaster> raster(combined->search(query.get(), status));
  ASSERT_TRUE(raster);
  EXPECT_EQ(-1, status);
  EXPECT_EQ(0, after->searches);
  VemRef<IVemRasterInputStreamCollection> streams(raster->getStreams());
  EXPECT_EQ(3, streams->getCount());
  EXPECT_EQ(0, streams->getCount());
  EXPECT_EQ(0, raster->canBeScaled());
  EXPECT_EQ(1.0, raster->getScale());

  // A first dataset that fails gives no raster at all.
  VemRef<CVemCombinedRDatasetImpl> failingFirst(new CVemCombinedRDatasetImpl);
  failingFirst->addDataset(failing.get());
  failingFirst->addDataset(good.get());
  EXPECT_EQ(nullptr, failingFirst->search(query.get(), status));
  EXPECT_EQ(-1, status);
}

TEST(CombinedRasterTest, StreamCollectionMovesOneRasterPerCount) {
  Combined combined({{nullptr, 2}, {nullptr, 5}});
  VemRef<IVemRasterInputStreamCollection> streams(combined.raster->getStreams());
  EXPECT_EQ(nullptr, streams->get(0));  // no raster is current before the first count
  EXPECT_EQ(2, streams->getCount());
  VemRef<IVemRasterInputStream> first(streams->get(1));
  EXPECT_TRUE(first);
  EXPECT_EQ(5, streams->getCount());
  EXPECT_EQ(0, streams->getCount());
  EXPECT_EQ(0, streams->getCount());
  EXPECT_EQ(nullptr, streams->get(0));
  EXPECT_EQ(0, streams->getBandNumber(3));
}

TEST(CombinedRasterTest, ColourStreamGivesBlocksStreamByStream) {
  // Fetch mode 4 is taken when offered, else 1; a raster without colour stream gives one null.
  TestRasterStream* fast = new TestRasterStream(4 | 1, 2, 8, 10);
  TestRasterStream* plain = new TestRasterStream(1, 1, 8, 20);
  fast->addRef();
  plain->addRef();
  Combined combined({{fast, 0}, {nullptr, 0}, {plain, 0}});
  VemRef<IVemRasterInputStream> colour(combined.raster->getRGBStream());
  EXPECT_EQ(1, colour->getFetchModes());
  EXPECT_EQ(0, colour->setFetchMode(1));
  std::vector<int> tags;
  while (colour->hasMore()) {
    VemRef<IVemRasterDataBlock> block(colour->getData());
    tags.push_back(block ? bytesOf(*block).at(0) : -1);
  }
  EXPECT_EQ((std::vector<int>{10, 11, -1, 20}), tags);
  EXPECT_EQ(4, fast->mode);
  EXPECT_EQ(1, plain->mode);
  colour->reset();
  EXPECT_EQ(1, colour->hasMore());
  VemRef<IVemRasterDataBlock> again(colour->getData());
  EXPECT_EQ(10, bytesOf(*again).at(0));
  fast->release();
  plain->release();
}

TEST(CombinedRasterTest, PackedRowsAreGatheredIntoOneBlock) {
  struct Case {
    const char* name;
    int rows;
    long width;
    long shortBytes;  // -1: every block holds a full row
    long height;      // of the gathered block; 0: no block
  } cases[] = {
      {"ten rows of 256 pixels", 10, 256, -1, 10},
      {"blocks shorter than a row give no rows", 3, 4, 15, 0},
      {"an empty stream", 0, 4, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRasterStream* rows = new TestRasterStream(2, c.rows, c.width, 1, c.shortBytes);
    rows->addRef();
    Combined combined({{rows, 0}});
    VemRef<IVemRasterInputStream> colour(combined.raster->getRGBStream());
    VemRef<IVemRasterDataBlock> block(colour->getData());
    EXPECT_EQ(0, colour->hasMore());
    EXPECT_EQ(2, rows->mode);
    if (c.height == 0) {
      EXPECT_EQ(nullptr, block.get());
    } else {
      ASSERT_TRUE(block);
      EXPECT_EQ(c.height, block->getHeight());
      EXPECT_EQ(c.width, block->getWidth());
      EXPECT_EQ(5, block->getOffsetX());
      EXPECT_EQ(7, block->getOffsetY());  // the first block's offsets
      EXPECT_EQ(VemPixelDepthOther, block->getPixelDepth());
      EXPECT_EQ((std::vector<double>{2, 0, 100, 0, -2, 200}), geoReferenceOf(*block));
      std::vector<unsigned char> bytes = bytesOf(*block);
      ASSERT_EQ(static_cast<size_t>(c.height * c.width * 4), bytes.size());
      EXPECT_EQ(1, bytes.front());
      EXPECT_EQ(1 + c.rows - 1, bytes.back());
    }
    rows->release();
  }
}

TEST(CombinedRasterTest, InterfaceIds) {
  VemRef<CVemCombinedRDatasetImpl> combined(new CVemCombinedRDatasetImpl);
  std::vector<long> ids;
  for (long id : {IID_IVemCursor, IID_IVemDataset, IID_IVemObject, IID_IVemRasterDataset, IID_IVemCombinedRasterDataset,
                  IID_IVemRaster}) {
    if (!combined->queryInterface(id)) continue;
    ids.push_back(id);
    combined->release();
  }
  EXPECT_EQ((std::vector<long>{4, 24, 100, 102}), ids);
  EXPECT_EQ(nullptr, combined->clone());
  CVemUString name("images");
  combined->setName(name);
  EXPECT_EQ("images", utf8(combined->getName()));

  VemRef<CVemCRasterImpl> raster(new CVemCRasterImpl(nullptr, nullptr));
  EXPECT_EQ(nullptr, raster->getRGBStream());
  EXPECT_EQ(nullptr, raster->queryInterface(IID_IVemRasterInputStream));
  void* self = raster->queryInterface(IID_IVemRaster);
  EXPECT_EQ(static_cast<void*>(static_cast<IVemRaster*>(raster.get())), self);
  raster->release();
}
