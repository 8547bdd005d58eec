// What the projection pipelines share: their two systems, the short cut, densifying, the first
// leg to WGS84 through the source's projected horizon, and the step dumps.
#pragma once

#include "coordsys/CVemCoordSys.h"
#include "corekit/VemRef.h"

class IVemGeometry;
class IVemPointApplicator;

using CoordSysHolder = VemRef<CVemCoordSys>;

// Converts the geometry's points in place; those the engine fails on are dropped.
void projectInPlace(CVemCoordSys* from, CVemCoordSys* to, IVemGeometry* geometry);
// The geometry cut to the source's projected horizon, densified and projected to `to`; the
// geometry itself when the cut fails. A new reference.
IVemGeometry* projectToWgs84WithHorizon(IVemGeometry* geometry, CVemCoordSys* from, CVemCoordSys* to);

namespace coordsys {

// The applicator's systems, one reference each; null when absent or not of this library.
void pipelineSystems(IVemPointApplicator& applicator, CoordSysHolder& from, CoordSysHolder& to);

// Nothing to do: either system absent or null, or the two equal.
bool isShortCut(const CVemCoordSys* from, const CVemCoordSys* to);

// A temporary WGS84 system for the routes between two other systems.
CoordSysHolder newWgs84();

// Densifies a polygon (else a polyline) with 0.01 of its envelope width.
void densifyByWidth(IVemGeometry* geometry);

// The number of points of all parts of a multipoint, polyline or polygon.
int geometryPointCount(const IVemGeometry* geometry);

// Under the "projection" key: a polygon dump with a title, and a message line.
bool pipelineTraced();

void pipelineDump(const IVemGeometry* geometry, const char* title);

void pipelineDumpCode(const IVemGeometry* geometry, const char* format, int code);

void pipelineMessage(const char* text);

// The applicator header under "projection" or "applicator".
void pipelineHeader(const CVemCoordSys* from, const CVemCoordSys* to, const char* title);

}  // namespace coordsys
