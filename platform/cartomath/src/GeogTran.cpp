// A geographic transformation of the engine: a PROJ operation between two 2D geographic systems.
#include "GeogTran.h"

#include "WktText.h"

#include <cstring>

namespace cartomath {

namespace {

bool isGeographic2D(const PJ* crs) { return crs && proj_get_type(crs) == PJ_TYPE_GEOGRAPHIC_2D_CRS; }

bool readsBackAs(PJ_CONTEXT* ctx, const std::string& text, const PJ* op) {
  PjPtr reread(proj_create(ctx, text.c_str()));
  return reread && GeogTran::sameOperation(ctx, op, reread.get());
}

// WKT2 of the operation without its descriptive metadata, and with datum ensembles written as
// their datum, so that it fits the caller's buffer; it must read back as the same operation.
// Else the code reference.
std::string textForm(PJ_CONTEXT* ctx, const PJ* op, const CodeRef& ref) {
  const char* const withAxes[] = {"MULTILINE=NO", nullptr};
  const char* const withoutAxes[] = {"MULTILINE=NO", "OUTPUT_AXIS=NO", nullptr};
  for (const char* const* options : {withAxes, withoutAxes}) {
    const char* wkt = proj_as_wkt(ctx, op, PJ_WKT2_2019_SIMPLIFIED, options);
    if (!wkt) continue;
    std::string lean = wktEnsemblesAsDatums(
        wktWithoutChildren(wkt, {"USAGE", "SCOPE", "AREA", "BBOX", "REMARK", "OPERATIONACCURACY", "VERSION"}));
    if (lean.size() < CARTOMATH_TEXT_SIZE && readsBackAs(ctx, lean, op)) return lean;
  }
  if (ref.code > 0) {
    std::string reference = ref.operationReference();
    if (readsBackAs(ctx, reference, op)) return reference;
  }
  return "";
}

}  // namespace

bool GeogTran::sameOperation(PJ_CONTEXT* ctx, const PJ* a, const PJ* b) {
  PjPtr sourceA(proj_get_source_crs(ctx, a));
  PjPtr sourceB(proj_get_source_crs(ctx, b));
  PjPtr targetA(proj_get_target_crs(ctx, a));
  PjPtr targetB(proj_get_target_crs(ctx, b));
  if (!sourceA || !sourceB || !targetA || !targetB) return false;
  const PJ_COMPARISON_CRITERION criterion = PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS;
  if (!proj_is_equivalent_to_with_ctx(ctx, sourceA.get(), sourceB.get(), criterion) ||
      !proj_is_equivalent_to_with_ctx(ctx, targetA.get(), targetB.get(), criterion))
    return false;
  // Equal PROJ pipelines run the same steps with the same values.
  const char* pipelineA = proj_as_proj_string(ctx, a, PJ_PROJ_5, nullptr);
  std::string first = pipelineA ? pipelineA : "";
  const char* pipelineB = proj_as_proj_string(ctx, b, PJ_PROJ_5, nullptr);
  if (!first.empty() && pipelineB) return first == pipelineB;
  return proj_is_equivalent_to_with_ctx(ctx, a, b, PJ_COMP_EQUIVALENT) != 0;
}

std::unique_ptr<GeogTran> GeogTran::build(PJ_CONTEXT* ctx, const PJ* operation, CodeRef ref) {
  switch (proj_get_type(operation)) {
    case PJ_TYPE_TRANSFORMATION:
    case PJ_TYPE_CONCATENATED_OPERATION:
    case PJ_TYPE_OTHER_COORDINATE_OPERATION:
      break;
    default:
      return nullptr;
  }
  PjPtr sourceCrs(proj_get_source_crs(ctx, operation));
  PjPtr targetCrs(proj_get_target_crs(ctx, operation));
  if (!isGeographic2D(sourceCrs.get()) || !isGeographic2D(targetCrs.get())) return nullptr;
  if (!proj_coordoperation_is_instantiable(ctx, operation)) return nullptr;

  std::unique_ptr<GeogTran> tran(new GeogTran);
  tran->op.reset(proj_clone(ctx, operation));
  if (!tran->op) return nullptr;
  if (ref.code <= 0) ref = ownCode(ctx, operation);
  tran->code = ref.code > 0 ? ref.code : 0;
  tran->authority = ref.authority;
  tran->source = CoordSys::build(ctx, sourceCrs.get(), CodeRef{}, true);
  tran->target = CoordSys::build(ctx, targetCrs.get(), CodeRef{}, true);
  if (!tran->source || !tran->target) return nullptr;
  tran->source->isPart = tran->target->isPart = true;
  tran->text = textForm(ctx, operation, ref);
  const char* name = proj_get_name(operation);
  tran->name = name ? name : "";

  PJ* defined = tran->op.get();
  tran->converters_.reset(new ThreadConverters(
      [defined](PJ_CONTEXT* shared) { return proj_normalize_for_visualization(shared, defined); }));
  return tran;
}

int GeogTran::transform(bool forward, int n, double* points, double* heights) const {
  if (n <= 0 || !points) return 0;
  return converters_->convert(forward ? PJ_FWD : PJ_INV, n, points, heights);
}

}  // namespace cartomath
