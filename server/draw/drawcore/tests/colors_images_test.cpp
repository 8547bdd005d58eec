// Colours, colour tables, images and their transparency operations, points and rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "corekit/VemRef.h"
#include "drawcore/GColor.h"
#include "drawcore/GException.h"
#include "drawcore/GImage.h"
#include "drawcore/GPoint.h"

namespace {

struct Bgra {
  uint8_t b, g, r, a;
};

// A 3 x 2 image whose pixels are the given ones, row by row.
VemRef<GImage> imageOf(const std::vector<Bgra>& pixels, int width = 3) {
  VemRef<GImage> image(new GImage(width, static_cast<int32_t>(pixels.size()) / width));
  std::memcpy(image->getImage(), pixels.data(), pixels.size() * 4);
  return image;
}

std::vector<Bgra> pixelsOf(const GImage& image) {
  std::vector<Bgra> pixels(image.getSize() / 4);
  std::memcpy(pixels.data(), image.getImage(), image.getSize());
  return pixels;
}

bool operator==(const Bgra& a, const Bgra& b) { return std::memcmp(&a, &b, 4) == 0; }

const std::vector<Bgra> kSample = {{10, 20, 30, 0},   {1, 2, 3, 255}, {10, 20, 30, 128},
                                   {10, 20, 30, 255}, {0, 0, 0, 0},   {7, 8, 9, 1}};

}  // namespace

TEST(GColorTest, DefaultsAndComparison) {
  GColor white;
  EXPECT_EQ(white, GColor(255, 255, 255, 255));
  GColor red(255, 0, 0);
  EXPECT_EQ(red.alpha, 255);
  red.SetRGB(1, 2, 3);
  EXPECT_EQ(red, GColor(255, 1, 2, 3));
  red.SetARGB(9, 1, 2, 3);
  EXPECT_NE(red, GColor(255, 1, 2, 3));
}

TEST(GColorTableTest, IndexesOutsideTheCountAreRefused) {
  GColorTable table;
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.getColorAt(0), nullptr);
  table.setCount(3);
  table.setColorAt(2, 1, 2, 3);
  for (int index : {-1, 3, 256, 1000}) {
    SCOPED_TRACE(index);
    table.setColorAt(index, 9, 9, 9);
    EXPECT_EQ(table.getColorAt(index), nullptr);
  }
  ASSERT_NE(table.getColorAt(2), nullptr);
  EXPECT_EQ(*table.getColorAt(2), GColor(255, 1, 2, 3));
  // A count beyond the capacity is stored, but no entry past the 256 is handed out.
  table.setCount(300);
  EXPECT_EQ(table.getCount(), 300);
  EXPECT_NE(table.getColorAt(255), nullptr);
  EXPECT_EQ(table.getColorAt(256), nullptr);
}

TEST(GColorTableTest, CopyIsWhiteBeyondTheSourceCount) {
  GColorTable source;
  source.setCount(256);
  for (int i = 0; i < 256; ++i) source.setColorAt(i, 1, 2, 3);
  source.setCount(2);
  GColorTable copy(source);
  EXPECT_EQ(copy.getCount(), 2);
  EXPECT_EQ(*copy.getColorAt(1), GColor(255, 1, 2, 3));
  copy.setCount(3);
  EXPECT_EQ(*copy.getColorAt(2), GColor());
  // Assignment copies all 256 entries.
  GColorTable assigned;
  assigned = source;
  assigned.setCount(3);
  EXPECT_EQ(*assigned.getColorAt(2), GColor(255, 1, 2, 3));
}

TEST(GImageTest, TransparencyOperations) {
  struct Case {
    const char* name;
    void (*apply)(GImage&);
    std::vector<Bgra> expected;
  };
  const Case cases[] = {
      {"setTransparency",
       [](GImage& i) { i.setTransparency(7); },
       {{10, 20, 30, 7}, {1, 2, 3, 7}, {10, 20, 30, 7}, {10, 20, 30, 7}, {0, 0, 0, 7}, {7, 8, 9, 7}}},
      {"setTransparencyForColor makes one colour invisible whatever its alpha",
       [](GImage& i) { i.setTransparencyForColor(0, 30, 20, 10); },
       {{10, 20, 30, 0}, {1, 2, 3, 255}, {10, 20, 30, 0}, {10, 20, 30, 0}, {0, 0, 0, 0}, {7, 8, 9, 1}}},
      {"setColorForVisible leaves invisible pixels alone",
       [](GImage& i) { i.setColorForVisible(200, 5, 6, 7); },
       {{10, 20, 30, 0}, {7, 6, 5, 200}, {7, 6, 5, 200}, {7, 6, 5, 200}, {0, 0, 0, 0}, {7, 6, 5, 200}}},
      {"setTransparencyForVisible",
       [](GImage& i) { i.setTransparencyForVisible(99); },
       {{10, 20, 30, 0}, {1, 2, 3, 99}, {10, 20, 30, 99}, {10, 20, 30, 99}, {0, 0, 0, 0}, {7, 8, 9, 99}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<GImage> image = imageOf(kSample);
    c.apply(*image);
    EXPECT_EQ(pixelsOf(*image), c.expected);
  }
}

TEST(GImageTest, FlipsAndCopy) {
  VemRef<GImage> image = imageOf(kSample);
  EXPECT_EQ(image->getWidth(), 3);
  EXPECT_EQ(image->getHeight(), 2);
  EXPECT_EQ(image->getBytesPerRow(), 12);
  EXPECT_EQ(image->getSize(), 24);
  EXPECT_EQ(image->getColorDepth(), 32);

  image->FlipHorizontal();
  EXPECT_EQ(pixelsOf(*image),
            (std::vector<Bgra>{kSample[2], kSample[1], kSample[0], kSample[5], kSample[4], kSample[3]}));
  image->FlipHorizontal();
  EXPECT_EQ(pixelsOf(*image), kSample);
  image->FlipVertical();
  EXPECT_EQ(pixelsOf(*image),
            (std::vector<Bgra>{kSample[3], kSample[4], kSample[5], kSample[0], kSample[1], kSample[2]}));
  image->FlipVertical();
  EXPECT_EQ(pixelsOf(*image), kSample);

  VemRef<GImage> copy(image->Copy());
  EXPECT_EQ(copy->getRefCount(), 1);
  EXPECT_NE(copy->getImage(), image->getImage());
  EXPECT_EQ(pixelsOf(*copy), kSample);
}

TEST(GImageTest, CallerPixelsAndBadSizes) {
  std::vector<Bgra> pixels = kSample;
  VemRef<GImage> image(new GImage());
  EXPECT_EQ(image->getImage(), nullptr);
  EXPECT_EQ(image->getSize(), 0);
  image->setImage(reinterpret_cast<uint8_t*>(pixels.data()), 2, 3);
  EXPECT_EQ(image->getBytesPerRow(), 8);
  image->setTransparency(1);
  EXPECT_EQ(pixels[5].a, 1);

  EXPECT_THROW(GImage(-1, 4), GBadParamException);
  EXPECT_THROW(GImage(65536, 65536), GBadParamException);
}

TEST(GPointTest, RotationAndDistances) {
  GPoint p(1, 0);
  p.Rotate(90, GPoint(0, 0));
  EXPECT_NEAR(p.x, 0, 1e-12);
  EXPECT_NEAR(p.y, 1, 1e-12);
  GPoint q(3, 1);
  q.Rotate(180, GPoint(2, 1));
  EXPECT_NEAR(q.x, 1, 1e-12);
  EXPECT_NEAR(q.y, 1, 1e-12);

  GPoint a(0, 0), b(3, 4);
  EXPECT_EQ(a.GetDistance(b), 5);
  double d = 0;
  EXPECT_TRUE(a.IsPointNear(b, 5, &d));
  EXPECT_EQ(d, 5);
  EXPECT_TRUE(a.IsPointNear(b, 5, nullptr));
  EXPECT_FALSE(a.IsPointNear(b, 4.999, nullptr));
  b.Offset(-3, -4);
  EXPECT_EQ(a, b);
}

TEST(GRectTest, SizesIgnoreCornerOrder) {
  GRect r(10, 20, 0, 5);
  EXPECT_EQ(r.getWidth(), 10);
  EXPECT_EQ(r.getHeight(), 15);
  r.Offset(1, 2);
  EXPECT_EQ(r.x1, 11);
  EXPECT_EQ(r.y2, 7);
}
