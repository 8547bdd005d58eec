// Expressions of the engine's C calls: parsed against a table, tested on its current record.
#include "XbGuard.h"
#include "XbRecords.h"
#include "xbase/XBase.h"

using xbase::guarded;

extern "C" {

long XbExprParse(XbTable table, const char* text, XbExpr* expr) {
  if (!table || !text || !expr) return XB_ERR_PARAM;
  *expr = nullptr;
  XbEngine engine = table->engine;
  return guarded(engine, [&] {
    auto record = std::make_unique<_XbExprRecord>();
    record->engine = engine;
    std::string reason;
    if (long code = xbase::Expression::parse(table, text, record->expression, reason)) {
      return engine->fail(code, reason);
    }
    engine->expressions.push_back(std::move(record));
    *expr = engine->expressions.back().get();
    return engine->succeed();
  });
}

long XbExprTrue(XbExpr expr) {
  if (!expr) return XB_ERR_PARAM;
  return guarded(expr->engine, [&]() -> long {
    if (expr->expression->type() != xbase::ValueType::Logical) {
      return expr->engine->fail(XB_ERR_EXPR, "the expression is not a truth");
    }
    return expr->expression->evaluate().logical ? 1 : 0;
  });
}

long XbExprFree(XbExpr expr) {
  if (!expr) return XB_ERR_PARAM;
  XbEngine engine = expr->engine;
  engine->expressions.remove_if([&](const std::unique_ptr<_XbExprRecord>& e) { return e.get() == expr; });
  return XB_SUCCESS;
}

}  // extern "C"
