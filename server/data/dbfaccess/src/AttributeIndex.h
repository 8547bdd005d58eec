// The attribute index file (".aax") of a dBASE table: one tag per field, each the table's
// records ordered by the field's stored contents, so that a field's values can be found without
// reading the table. The relation rebuilds it when the table is newer.
//
// Layout, integers little-endian:
//   "VEMAAX01"                       8 bytes
//   record count, tag count          uint32 each
//   per tag:   name length (uint8), name, key length (uint32), entry count (uint32, the record
//              count), then per entry the key (key-length bytes, the field's stored contents) and
//              the record number (uint32, from 1); entries ordered by key bytes, then record number.
#pragma once
#include <string>

#include "xbase/XBase.h"

namespace dbfaccess {

// Writes the index of every field of `table` to `path` (through a temporary file beside it, so
// that a reader never sees half a file). False with `reason` set when it cannot be written.
bool writeAttributeIndex(XbTable table, const std::string& path, std::string& reason);

// Whether `bytes` are a sound index: every length and count agrees with what is there, record
// numbers lie in the table and entries are in order. False with `reason` set when not.
bool checkAttributeIndex(const std::string& bytes, std::string& reason);

// Reads the file at `path` and checks it.
bool openAttributeIndex(const std::string& path, std::string& reason);

}  // namespace dbfaccess
