// The process-wide PROJ state: the shared context, its lock and the engine's extra directories.
#include "Engine.h"

namespace cartomath {

Engine& Engine::instance() {
  // Never destroyed: objects the caller still holds at exit keep pointers into the context.
  static Engine* engine = new Engine;
  return *engine;
}

Engine::Engine() {
  // PROJ's own search paths, as the untouched default context reports them.
  std::string all = proj_info().searchpath ? proj_info().searchpath : "";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) defaultPaths_.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  shared_ = proj_context_create();
  proj_log_level(shared_, PJ_LOG_NONE);
}

std::vector<std::string> Engine::searchPaths() const {
  std::vector<std::string> paths;
  for (cartomath_home_func_t func : {objEditHome_, dataHome_}) {
    const char* dir = func ? func() : nullptr;
    if (dir && *dir) paths.emplace_back(dir);
  }
  paths.insert(paths.end(), defaultPaths_.begin(), defaultPaths_.end());
  return paths;
}

void Engine::applySearchPaths(PJ_CONTEXT* ctx, const std::vector<std::string>& paths) {
  std::vector<const char*> list;
  for (const std::string& path : paths) list.push_back(path.c_str());
  proj_context_set_search_paths(ctx, static_cast<int>(list.size()), list.data());
}

PJ_CONTEXT* Engine::context() {
  // The callbacks are asked each time, so a directory that changes is picked up.
  std::vector<std::string> paths = searchPaths();
  if (paths != sharedPaths_) {
    applySearchPaths(shared_, paths);
    sharedPaths_ = std::move(paths);
  }
  return shared_;
}

PJ_CONTEXT* Engine::newContext() {
  PJ_CONTEXT* ctx = proj_context_create();
  if (!ctx) return nullptr;
  proj_log_level(ctx, PJ_LOG_NONE);
  applySearchPaths(ctx, searchPaths());
  return ctx;
}

}  // namespace cartomath
