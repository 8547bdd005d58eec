// The result codes of the shapefile access library's readers.
#pragma once

enum : int {
  SHP_SUCCESS = 0,
  // A missing, short or damaged file, a record that does not lie inside its file, or memory
  // that could not be had.
  SHP_FAILURE = -1,
  // A file of the shapefile is locked by a writer, or changed since it was opened: the
  // shapefile is re-opened, or the query reports that it broke.
  SHP_CHANGED = -2,
};
