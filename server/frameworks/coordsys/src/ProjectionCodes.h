// The projection codes that callers single out, and the engine methods they stand for.
#pragma once

namespace coordsys {

// The caller's code for an engine method code, or the engine's code itself when no caller
// singles that method out.
int projectionCodeForMethod(int engineMethodCode);

}  // namespace coordsys
