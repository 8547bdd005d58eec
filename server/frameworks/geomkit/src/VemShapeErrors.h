// Internal: the one text line that the shape-library operations write at message
// level 64 when a library call fails.
#pragma once

namespace geomkit {

// "Error <name> from <call> in <where>", or "Error <name> in <where>" without a call.
void reportShapeError(long code, const char* call, const char* where);

}  // namespace geomkit
