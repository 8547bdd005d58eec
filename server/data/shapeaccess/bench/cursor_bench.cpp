// Window queries over one generated shapefile of 100 000 polygons with three attributes: our
// cursor (geometry and every field) beside OGR reading a copy of the same files that carries
// OGR's own spatial index. OGR is reached through its C interface in the GDAL library that the
// command-line tools use, loaded at run time (the machine has the library, not its headers).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CShpShapeFileImpl.h"

namespace {

constexpr int kPolygons = 100000;
constexpr double kExtent = 10000;

// The few OGR C calls the comparison needs.
struct Ogr {
  void* library = nullptr;
  void (*allRegister)() = nullptr;
  void* (*openEx)(const char*, unsigned, const char* const*, const char* const*, const char* const*) = nullptr;
  void (*close)(void*) = nullptr;
  void* (*getLayer)(void*, int) = nullptr;
  void* (*executeSql)(void*, const char*, void*, const char*) = nullptr;
  void (*releaseResultSet)(void*, void*) = nullptr;
  void (*setSpatialFilterRect)(void*, double, double, double, double) = nullptr;
  void (*resetReading)(void*) = nullptr;
  void* (*nextFeature)(void*) = nullptr;
  void* (*geometryRef)(void*) = nullptr;
  int (*fieldCount)(void*) = nullptr;
  const char* (*fieldAsString)(void*, int) = nullptr;
  void (*destroyFeature)(void*) = nullptr;

  template <class F>
  void bind(F& slot, const char* name) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot) throw std::runtime_error(std::string("no ") + name + " in the GDAL library");
  }
  Ogr() {
    library = dlopen("libgdal.so.32", RTLD_NOW);
    if (!library) throw std::runtime_error("the GDAL library libgdal.so.32 cannot be loaded");
    bind(allRegister, "GDALAllRegister");
    bind(openEx, "GDALOpenEx");
    bind(close, "GDALClose");
    bind(getLayer, "GDALDatasetGetLayer");
    bind(executeSql, "GDALDatasetExecuteSQL");
    bind(releaseResultSet, "GDALDatasetReleaseResultSet");
    bind(setSpatialFilterRect, "OGR_L_SetSpatialFilterRect");
    bind(resetReading, "OGR_L_ResetReading");
    bind(nextFeature, "OGR_L_GetNextFeature");
    bind(geometryRef, "OGR_F_GetGeometryRef");
    bind(fieldCount, "OGR_F_GetFieldCount");
    bind(fieldAsString, "OGR_F_GetFieldAsString");
    bind(destroyFeature, "OGR_F_Destroy");
    allRegister();
  }
};

Ogr& ogr() {
  static Ogr instance;
  return instance;
}

// Two folders holding the same shapefile: ours gets the bin index on first open, OGR's copy its
// own ".qix" index.
struct Files {
  std::string ours;
  std::string theirs;
};

const Files& files() {
  static const Files made = [] {
    char pattern[] = "/tmp/cursor-bench-XXXXXX";
    const std::string root = ::mkdtemp(pattern) ? pattern : "/tmp";
    Files f{root + "/ours", root + "/ogr"};
    std::filesystem::create_directories(f.ours);
    std::filesystem::create_directories(f.theirs);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0, kExtent - 40), size(5, 40), value(0, 1000);
    {
      std::ofstream json(root + "/polygons.geojson");
      json << "{\"type\":\"FeatureCollection\",\"features\":[";
      for (int i = 0; i < kPolygons; ++i) {
        const double x = at(random), y = at(random), w = size(random), h = size(random);
        char ring[512];
        std::snprintf(ring, sizeof ring,
                      "[[%.3f,%.3f],[%.3f,%.3f],[%.3f,%.3f],[%.3f,%.3f],[%.3f,%.3f],[%.3f,%.3f],[%.3f,%.3f]]", x, y, x,
                      y + h / 2, x + w / 3, y + h, x + w, y + h, x + w, y + h / 3, x + w / 2, y, x, y);
        json << (i ? "," : "") << "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"parcel " << i
             << "\",\"VAL\":" << i % 977 << ",\"AREA\":" << value(random) << "},\"geometry\":{\"type\":\"Polygon\","
             << "\"coordinates\":[" << ring << "]}}";
      }
      json << "]}";
    }
    for (const std::string& folder : {f.ours, f.theirs}) {
      const std::string command =
          "ogr2ogr '" + folder + "/polygons.shp' '" + root + "/polygons.geojson' > /dev/null 2>&1";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("ogr2ogr failed: " + command);
    }
    void* dataset = ogr().openEx((f.theirs + "/polygons.shp").c_str(), 0x04 | 0x01, nullptr, nullptr, nullptr);
    if (!dataset) throw std::runtime_error("OGR cannot open its copy");
    ogr().releaseResultSet(dataset, ogr().executeSql(dataset, "CREATE SPATIAL INDEX ON polygons", nullptr, nullptr));
    ogr().close(dataset);
    if (!std::filesystem::exists(f.theirs + "/polygons.qix")) throw std::runtime_error("OGR wrote no .qix");
    return f;
  }();
  return made;
}

// The window of the given share of the extent's area, centred.
void window(int percent, double& x0, double& y0, double& x1, double& y1) {
  const double side = percent ? kExtent * std::sqrt(percent / 100.0) : 1.0;
  x0 = (kExtent - side) / 2, y0 = x0, x1 = x0 + side, y1 = x1;
}

void BM_OurCursorWindow(benchmark::State& state) {
  VemRef<CShpShapeFileImpl> shapeFile(
      new CShpShapeFileImpl(CVemUString(files().ours.c_str()), CVemUString("polygons"), nullptr, CVemUString(), 0, 0));
  if (shapeFile->init(1) != 0) {
    state.SkipWithError("the shapefile did not open");
    return;
  }
  double x0, y0, x1, y1;
  window(static_cast<int>(state.range(0)), x0, y0, x1, y1);
  VemRef<CVemEnvelopeImpl> box(new CVemEnvelopeImpl());
  box->set(x0, y0, x1, y1);
  VemRef<IVemPolygon> polygon(box->toPolygon());
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(CVemUString("#ALL#"), CVemUString(), CVemUString()));
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*polygon, 1));
  filter->setSpatialRelation(static_cast<VemSpatialRelationType>(state.range(1)));
  query->addSpatialFilter(filter.get());
  long features = 0;
  for (auto _ : state) {
    VemRef<IVemCursor> cursor(shapeFile->search(query.get()));
    while (cursor->hasMore()) {
      VemRef<IVemData> data(cursor->next());
      benchmark::DoNotOptimize(data.get());
      ++features;
    }
  }
  state.counters["features"] = benchmark::Counter(static_cast<double>(features), benchmark::Counter::kAvgIterations);
}

void BM_OgrWindow(benchmark::State& state) {
  void* dataset = ogr().openEx((files().theirs + "/polygons.shp").c_str(), 0x04, nullptr, nullptr, nullptr);
  if (!dataset) {
    state.SkipWithError("OGR cannot open the copy");
    return;
  }
  void* layer = ogr().getLayer(dataset, 0);
  double x0, y0, x1, y1;
  window(static_cast<int>(state.range(0)), x0, y0, x1, y1);
  ogr().setSpatialFilterRect(layer, x0, y0, x1, y1);
  long features = 0;
  for (auto _ : state) {
    ogr().resetReading(layer);
    for (void* feature = ogr().nextFeature(layer); feature; feature = ogr().nextFeature(layer)) {
      benchmark::DoNotOptimize(ogr().geometryRef(feature));
      for (int i = 0, n = ogr().fieldCount(feature); i < n; ++i)
        benchmark::DoNotOptimize(ogr().fieldAsString(feature, i));
      ogr().destroyFeature(feature);
      ++features;
    }
  }
  state.counters["features"] = benchmark::Counter(static_cast<double>(features), benchmark::Counter::kAvgIterations);
  ogr().close(dataset);
}

}  // namespace

// Arguments: the window's share of the extent in percent (0: a window of one unit, which shows
// what a search costs before its features); for our cursor also the relation
// (0 envelopes, 1 shapes; OGR's rectangle filter tests the shapes).
BENCHMARK(BM_OurCursorWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrWindow)->Arg(0)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
