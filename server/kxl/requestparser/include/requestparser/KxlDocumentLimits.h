// The limits a parser holds every document to: the request size it accepts unless told
// otherwise, and the number of distinct names a document may use.
#pragma once
#include <cstddef>

namespace kxl {

// Bytes of request text a parser accepts until IKxlParser::setMaxRequestSize says otherwise.
constexpr size_t kDefaultMaxRequestSize = 16 * 1024 * 1024;

// The XML reader pools every distinct element and attribute name of a document, and its pool
// slows down with the square of their number: a request of a few megabytes made of distinct
// names would hold a parse for minutes. No KXML document needs many. The readers know about
// 120 element names and about 210 attribute names (the tag and attribute literals of
// src/), and no element reads more than the 25 attributes of LEGEND. The limits give four
// times that room and more, for the same tag spelt in several cases (tags are read without
// regard to case) and for the text that an EXTENSION of an unknown type keeps as written.
constexpr size_t kMaxElementNames = 512;
constexpr size_t kMaxAttributeNames = 1024;
constexpr size_t kMaxAttributesPerElement = 100;

}  // namespace kxl
