// The calls of the shape-geometry library: shapes on an integer grid built from flat
// point arrays, their overlays, buffers and relation test. Handles are opaque; every call
// returns a result code, 0 for success and a negative number for an error.
#pragma once
#include "vexel/vexel_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _VexelCoordRefRecord* VexelCoordRef;
typedef struct _VexelShapeRecord* VexelShape;

// Result codes this library returns (the callers hold the table of their names).
#define VEXEL_SUCCESS 0L
#define VEXEL_FAILURE (-2000L)
#define VEXEL_INVALID_SHAPE_OBJECT (-2001L)
#define VEXEL_INVALID_POINTER (-2002L)
#define VEXEL_INVALID_PARAM_VALUE (-2003L)
#define VEXEL_INVALID_PARTNUM (-2005L)
#define VEXEL_INCOMPATIBLE_SHAPES (-2007L)
#define VEXEL_INVALID_RADIUS (-2011L)
#define VEXEL_TOO_MANY_POINTS (-2012L)
#define VEXEL_BUFFER_OUT_OF_BOUNDS (-2015L)
#define VEXEL_OUT_OF_MEMORY (-2018L)
#define VEXEL_INVALID_PART_OFFSET (-2019L)
#define VEXEL_INCOMPATIBLE_COORDREFS (-2020L)
#define VEXEL_COORD_OUT_OF_BOUNDS (-2021L)
#define VEXEL_INVALID_ENVELOPE (-2022L)
#define VEXEL_INVALID_COORDREF_OBJECT (-2023L)
#define VEXEL_TOO_FEW_POINTS (-2028L)
#define VEXEL_ZERO_AREA_POLYGON (-2032L)
#define VEXEL_OUTER_SHELLS_OVERLAP (-2034L)
#define VEXEL_SELF_INTERSECTING (-2035L)
#define VEXEL_INVALID_NUM_PARTS (-2038L)
#define VEXEL_NOT_IMPLEMENTED_YET (-2999L)

// The only offset layout of VexelShapeGetAllPoints: part offsets index the subparts,
// subpart offsets index the points.
#define VEXEL_OFFSETS_PARTS_AND_SUBPARTS 2L

// Bit of the VexelShapeFindRelation mask: the two shapes share at least one point.
#define VEXEL_RELATION_AREAS_INTERSECT 0x80L

// Coordinate references: the integer grid shapes live on. A new reference covers
// -2^30 to 2^30 in whole units until it is set by an envelope.
VEXEL_EXPORT long VexelCoordRefCreate(VexelCoordRef* ref);
VEXEL_EXPORT long VexelCoordRefFree(VexelCoordRef ref);
// rect: min x, min y, max x, max y. The grid chosen covers the rectangle with room to spare.
VEXEL_EXPORT long VexelCoordRefSetXYByEnvelope(VexelCoordRef ref, const double* rect);
// falseX, falseY: the world position of grid cell 0; units: grid steps per coordinate unit.
VEXEL_EXPORT long VexelCoordRefGetXY(VexelCoordRef ref, double* falseX, double* falseY, double* units);
// Attaches a projection-engine system; the grid carries it along, unread.
VEXEL_EXPORT long VexelCoordRefSetCoordSys(VexelCoordRef ref, void* coordSys);

// Shapes. A shape keeps its own copy of the grid it was created on.
VEXEL_EXPORT long VexelShapeCreate(VexelCoordRef ref, VexelShape* shape);
VEXEL_EXPORT long VexelShapeGetCoordRef(VexelShape shape, VexelCoordRef ref);
VEXEL_EXPORT long VexelShapeFree(VexelShape shape);
VEXEL_EXPORT long VexelShapeMakeNil(VexelShape shape);
VEXEL_EXPORT long VexelShapeDuplicate(VexelShape source, VexelShape target);

// Building shapes from flat arrays of x, y pairs; offsets index the points. z and
// measures must be null (shapes carry neither). A point count of 0 (with 0 parts) gives
// the nil shape. On an error the shape is left as it was.
VEXEL_EXPORT long VexelShapeGeneratePoint(long numPoints, const double* points, const double* z, const double* measures,
                                          VexelShape shape);
VEXEL_EXPORT long VexelShapeGenerateLine(long numPoints, long numParts, const long* partOffsets, const double* points,
                                         const double* z, const double* measures, VexelShape shape);
// Each part is one ring (closed when the last point misses the first). Rings inside
// other rings become holes; shells come back clockwise, holes counter-clockwise.
VEXEL_EXPORT long VexelShapeGeneratePolygon(long numPoints, long numParts, const long* partOffsets,
                                            const double* points, const double* z, const double* measures,
                                            VexelShape shape);

// Reading shapes. A polygon part is a shell with its holes (one subpart per ring); a
// line or point part has one subpart.
VEXEL_EXPORT long VexelShapeGetNumParts(VexelShape shape, long* numParts, long* numSubparts);
// part and subpart count from 1; 0 selects all of them.
VEXEL_EXPORT long VexelShapeGetNumPoints(VexelShape shape, long part, long subpart, long* numPoints);
// The arrays must hold the counts the two calls above give; z and measures must be null.
VEXEL_EXPORT long VexelShapeGetAllPoints(VexelShape shape, long offsetLayout, long* partOffsets, long* subpartOffsets,
                                         double* points, double* z, double* measures);
VEXEL_EXPORT long VexelShapeIsPoint(VexelShape shape);
VEXEL_EXPORT long VexelShapeIsLine(VexelShape shape);
VEXEL_EXPORT long VexelShapeIsMultipart(VexelShape shape);
VEXEL_EXPORT long VexelShapeIsPolygon(VexelShape shape);

// Overlays. Both shapes must be on the same grid. The intersection gives one shape per
// dimension present, the highest first (count 0 and a null array when they do not meet).
VEXEL_EXPORT long VexelShapeIntersect(VexelShape a, VexelShape b, long* count, VexelShape** results);
VEXEL_EXPORT long VexelShapeFreeArray(long count, VexelShape* shapes);
VEXEL_EXPORT long VexelShapeClip(VexelShape shape, const double* rect, VexelShape result);
// Where VexelShapeClipRingArrays writes its result: called once per ring, in order (each
// shell, clockwise, followed by its holes, counter-clockwise; `hole` tells which), it returns
// room for numPoints x, y pairs, which the library fills, or null to stop the call with
// VEXEL_OUT_OF_MEMORY.
typedef double* (*VexelRingRoom)(void* context, long numPoints, int hole);
// A polygon given as rings in separate arrays of x, y pairs, clipped to rect on the grid of
// `ref`, without a shape: ring k has counts[k] points at rings[k]. Every point within minStep
// (in x and in y) of the point kept before it is left out and the ring closed by its first
// point when the last kept misses it; a ring so left with fewer than four points, the closing
// one counted, is left out, and the others are read as VexelShapeGeneratePolygon reads its
// parts (the same checks, the same codes). The result's rings go to `room` only once the
// whole clip has succeeded, none when nothing is left; they are the rings VexelShapeClip
// gives for the shape of the same rings, point for point.
VEXEL_EXPORT long VexelShapeClipRingArrays(VexelCoordRef ref, long numRings, const double* const* rings,
                                           const long* counts, double minStep, const double* rect, VexelRingRoom room,
                                           void* context);
VEXEL_EXPORT long VexelShapeUnion(VexelShape a, VexelShape b, VexelShape result);
VEXEL_EXPORT long VexelShapeDifference(VexelShape a, VexelShape b, VexelShape result);
// The outline at `distance` (negative shrinks polygons) as a polygon shape on the same
// grid; VEXEL_TOO_MANY_POINTS when it needs more than maxPoints points (the nil shape's
// outline is nil and needs none).
VEXEL_EXPORT long VexelShapeGenerateBuffer(VexelShape shape, double distance, long maxPoints, VexelShape result);
// info: nine ints, not read. mask receives VEXEL_RELATION_AREAS_INTERSECT or 0.
VEXEL_EXPORT long VexelShapeFindRelation(VexelShape a, VexelShape b, int* info, long* mask);

#ifdef __cplusplus
}
#endif
