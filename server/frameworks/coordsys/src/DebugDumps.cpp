// The debug dumps: names and text forms of systems, polygons, geometries and points.
#include "DebugDumps.h"

#include "GeometryCollections.h"

#include <cstring>

#include "DebugSwitches.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"

namespace {

const size_t kMaxLogName = 63;
const size_t kMaxFormattedText = 2048;
const char* const kRule = "------------------------------------------------------------------";
const char* const kHorizonKinds[] = {"rectangle", "polygon", "line", "point"};

void dumpEnvelope(const IVemEnvelope* envelope, const char* prefix) {
  if (!envelope) return;
  const double x = envelope->getX(), y = envelope->getY();
  const double width = envelope->getWidth(), height = envelope->getHeight();
  printFmt(kDumpLevel, "%s<ENVELOPE minx=\"%lf\" maxx=\"%lf\" width=\"%lf\"", prefix, x, x + width, width);
  printFmt(kDumpLevel, "%s          miny=\"%lf\" maxy=\"%lf\" height=\"%lf\"/>", prefix, y, y + height, height);
}

int pointCount(const IVemPath* path) {
  VemRef<IVemPointCollection> points(path ? path->getPoints() : nullptr);
  return points ? points->getCount() : 0;
}

void dumpCollection(IVemPointCollection* points) {
  for (int i = 0, n = points ? points->getCount() : 0; i < n; ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    printFmt(kDumpLevel, "%4d %10.4lf %10.4lf", i, x, y);
  }
}

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

std::string coordsys::coordSysNameForLog(const char* text) {
  if (!text || !*text) return "NULL";
  const char* open = std::strchr(text, '"');
  if (!open) return "?";
  const char* close = std::strchr(open + 1, '"');
  size_t length = close ? static_cast<size_t>(close - open - 1) : std::strlen(open + 1);
  return std::string(open + 1, length < kMaxLogName ? length : kMaxLogName);
}

std::vector<std::string> coordsys::formatCoordSysText(const char* text) {
  std::string out;
  int depth = 0;
  bool first = true;
  for (const char* p = text ? text : ""; *p;) {
    const char* comma = std::strchr(p, ',');
    const char* end = comma ? comma + 1 : p + std::strlen(p);
    const std::string token(p, end);
    p = end;
    const int startDepth = depth;
    for (char c : token) depth += c == '[' ? 1 : c == ']' ? -1 : 0;
    if (first) {
      out += token;
      first = false;
    } else if (token.find('[') == std::string::npos || startsWith(token, "SPHEROID")) {
      out += ' ';
      out += token;
    } else {
      int indent = (startDepth > 0 ? startDepth : 0) + (startsWith(token, "PARAMETER") ? 1 : 0);
      out += '\n';
      out.append(static_cast<size_t>(indent), ' ');
      out += token;
    }
    if (out.size() >= kMaxFormattedText) break;
  }
  if (out.size() >= kMaxFormattedText) out.resize(kMaxFormattedText - 1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= out.size()) {
    size_t newline = out.find('\n', start);
    if (newline == std::string::npos) newline = out.size();
    if (newline > start) lines.push_back(out.substr(start, newline - start));
    start = newline + 1;
  }
  return lines;
}

void coordsys::dumpCoordSysText(const char* text) {
  for (const std::string& line : coordsys::formatCoordSysText(text)) printFmt(kDumpLevel, "%s", line.c_str());
}

void dumpPolygon(const IVemPolygon* polygon, bool ringLines, bool pointLines) {
  if (!polygon) return;
  const int rings = polygon->getPartCount();
  int total = 0;
  for (int i = 0; i < rings; ++i) {
    VemRef<IVemRing> ring(polygon->getRing(i));
    total += pointCount(ring.get());
  }
  printFmt(kDumpLevel, "<POLYGON rings=\"%d\" points=\"%d\"/>", rings, total);
  if (rings > 0) {
    VemRef<IVemEnvelope> envelope(polygon->getEnvelope());
    dumpEnvelope(envelope.get(), "  ");
  }
  if (ringLines || pointLines) {
    for (int i = 0; i < rings; ++i) {
      VemRef<IVemRing> ring(polygon->getRing(i));
      VemRef<IVemPointCollection> points(ring ? ring->getPoints() : nullptr);
      const int count = points ? points->getCount() : 0;
      if (count == 0) continue;
      printFmt(kDumpLevel, "  <RING index=\"%d\" count=\"%d\">", i, count);
      if (rings >= 2) {
        VemRef<IVemEnvelope> envelope(ring->getEnvelope());
        dumpEnvelope(envelope.get(), "    ");
      }
      if (pointLines) {
        for (int k = 0; k < count; ++k) {
          double x = 0, y = 0;
          points->getXY(k, x, y);
          printFmt(kDumpLevel, "    <POINT x=\"%lf\" y=\"%lf\"/>", x, y);
        }
      }
      printFmt(kDumpLevel, "  </RING>");
    }
  }
  printFmt(kDumpLevel, "</POLYGON>");
}

void dumpGeometry(const IVemGeometry* geometry, const char* title) {
  if (!geometry || geometry->isA() != IVemGeometry::TypePolygon) return;
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  printFmt(kDumpLevel, "%s", title ? title : "");
  dumpPolygon(static_cast<const IVemPolygon*>(geometry), flags.polygonrings, flags.polygonpts);
}

void dumpPoints(const IVemGeometry* geometry) { coordsys::forEachPointCollection(geometry, dumpCollection); }

void coordsys::dumpPCSHorizon(const CVemCoordSys* system, const char* title) {
  VemRef<IVemPolygon> horizon(system ? system->getPCSHorizon() : nullptr);
  if (!horizon) return;
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  printFmt(kDumpLevel, "%s", title);
  dumpPolygon(horizon.get(), flags.horizonrings, flags.horizonpts);
}

void coordsys::dumpGCSHorizon(const CVemCoordSys* system, const char* title) {
  VemRef<IVemPolygon> horizon(system ? system->getGCSHorizon() : nullptr);
  if (!horizon) return;
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  printFmt(kDumpLevel, "%s", title);
  dumpPolygon(horizon.get(), flags.horizonrings, flags.horizonpts);
  const int kind = system->getGCSHorizonKind();
  const int type = system->getGCSHorizonType();
  printFmt(kDumpLevel, "horizon type (%6d) = %s:%s", system->getFactoryCode(),
           kind >= 0 && kind <= 3 ? kHorizonKinds[kind] : "unknown",
           type == 0   ? "exclusive"
           : type == 1 ? "inclusive"
                       : "unknown");
}

void dumpApplicatorHeader(const CVemCoordSys* from, const CVemCoordSys* to, const char* title) {
  printFmt(kDumpLevel, "%s", kRule);
  printFmt(kDumpLevel, "%s:", title ? title : "");
  if (from) from->dumpName("from");
  if (to) to->dumpName("to  ");
  const CsysDebugFlags& flags = coordsys::csysDebugFlags();
  if (flags.coordsysinfo) {
    if (from) from->dumpInfo("from");
    if (to) to->dumpInfo("to");
  }
  if (flags.horizon) {
    if (from && !from->isGCS()) coordsys::dumpPCSHorizon(from, "--from PCS horizon--");
    coordsys::dumpGCSHorizon(from, "--from GCS horizon--");
    if (to && !to->isGCS()) coordsys::dumpPCSHorizon(to, "--to PCS horizon--");
    coordsys::dumpGCSHorizon(to, "--to GCS horizon--");
  }
  printFmt(kDumpLevel, "%s", kRule);
}
