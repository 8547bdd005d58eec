// checkSpatialRelation: the spatial-filter test of the data sources, by envelopes or by
// the shapes themselves in the shape library.
#include "VemShapeErrors.h"
#include "VexelHandles.h"
#include "corekit/VemRef.h"
#include "geomkit/VemShapeBridge.h"

namespace {

constexpr const char* kWhere = "checkSpatialRelation()";

}  // namespace

int checkSpatialRelation(VemSpatialRelationType relation, IVemFeatureGeometry* a, IVemFeatureGeometry* b,
                         long /*reserved*/, long& code) {
  code = 0;
  VemRef<IVemEnvelope> ea(a ? a->getEnvelope() : nullptr);
  if (!ea) return 0;
  VemRef<IVemEnvelope> eb(b ? b->getEnvelope() : nullptr);
  if (!eb) return 0;
  if (relation == VemSpatialRelationEnvelopeIntersection) return ea->intersects(*eb) ? 1 : 0;
  if (relation != VemSpatialRelationAreaIntersection) return 0;

  geomkit::VexelRefHolder grid;
  geomkit::VexelShapeHolder sa, sb;
  long step = grid.setByEnvelope(envelopeUnion(ea.get(), eb.get()));
  if (step == VEXEL_SUCCESS) step = sa.create(grid);
  if (step == VEXEL_SUCCESS) step = sb.create(grid);
  if (step != VEXEL_SUCCESS) {
    code = step;
    return 0;
  }
  step = ConvertToVexelShape(a, sa.shape);
  if (step == VEXEL_SUCCESS) step = ConvertToVexelShape(b, sb.shape);
  if (step != VEXEL_SUCCESS) {
    code = step;
    geomkit::reportShapeError(step, "ConvertToVexelShape()", kWhere);
    return 0;
  }
  int info[9] = {};
  long mask = 0;
  step = VexelShapeFindRelation(sa.shape, sb.shape, info, &mask);
  if (step != VEXEL_SUCCESS) {
    code = step;
    geomkit::reportShapeError(step, "VexelShapeFindRelation()", kWhere);
    return 0;
  }
  return static_cast<int>(mask & VEXEL_RELATION_AREAS_INTERSECT);
}
