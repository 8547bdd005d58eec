// CVemShape: a reference-counted holder of one shape-library shape, and the exported shape
// functions that make such shapes from geometries and clip geometries by them. A shape handle is
// a small heap cell holding the shape; the functions take and return it as an untyped pointer.
#pragma once
#include "coordsys/coordsys_export.h"
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRefCount.h"

typedef struct cartomath_struct_t cartomath_struct_t;
class IVemGeometry;

class COORDSYS_EXPORT CVemShape : public IVemObject {
 public:
  VEM_CLASS_ALLOCATOR
  // The count is atomic: the systems sharing a shape may release it from different threads. The
  // shape itself does not change after it is made.
  VEM_REFCOUNT_IMPL
  // Adopts the handle (freed as ShapeFree does when the last reference goes).
  explicit CVemShape(void* handle) : m_handle(handle) {}
  CVemShape(const CVemShape&) = delete;
  CVemShape& operator=(const CVemShape&) = delete;

  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return nullptr; }

  void* getShape() const { return m_handle; }

 protected:
  ~CVemShape() override;

 private:
  void* m_handle = nullptr;
};

// A new handle of the geometry as a shape on a grid over its envelope, carrying the engine
// system; null when the geometry or its envelope is missing, the envelope is not a real
// rectangle or the conversion fails.
COORDSYS_EXPORT void* ShapeCreate(IVemGeometry* geometry, cartomath_struct_t* system);
// A new handle of the geometry on a copy of the grid of the shape in `like`; null on failure.
COORDSYS_EXPORT void* ShapeCreate(IVemGeometry* geometry, void* like);
// The part of the geometry inside the shape as a new geometry; null when nothing is inside or
// the geometry cannot be put on the shape's grid; the geometry itself (one more reference) when
// the intersection fails.
COORDSYS_EXPORT IVemGeometry* ShapeClip(IVemGeometry* geometry, void* shape);
// The first shape of the intersection of two shapes as a geometry; null when they do not meet.
COORDSYS_EXPORT IVemGeometry* ShapeClip(void* a, void* b);
// A new handle of an empty shape on a copy of the grid of `shape`; null on failure.
COORDSYS_EXPORT void* ShapeClone(void* shape);
// Frees the shape and the cell; null is ignored.
COORDSYS_EXPORT void ShapeFree(void* handle);
