// The calls of the xBase table engine: engine instances, read-only dBASE tables with their
// fields, relations of a master table with slave tables keyed on in-memory tags, and query
// expressions. Handles are opaque; calls return a result code (XB_SUCCESS, XB_EOF or a
// negative error), which is also kept as the instance's error code until reset.
#pragma once
#include <stdint.h>

#include "xbase/xbase_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _XbEngineRecord* XbEngine;
typedef struct _XbTableRecord* XbTable;
typedef struct _XbRelationRecord* XbRelation;
typedef struct _XbExprRecord* XbExpr;

// Results.
#define XB_SUCCESS 0L
#define XB_EOF 3L                // no (further) record
#define XB_ERR_OPEN (-60L)       // the file cannot be opened or read
#define XB_ERR_DATA (-80L)       // the file is not a sound dBASE table (reason: XbEngineErrorText)
#define XB_ERR_RECORD (-70L)     // a record number outside the table
#define XB_ERR_FIELD (-210L)     // a field or alias that the table or engine lacks
#define XB_ERR_EXPR (-200L)      // an expression that does not parse or has mixed types
#define XB_ERR_RELATE (-250L)    // a relation call that does not fit the relation
#define XB_ERR_PARAM (-300L)     // a null handle or an argument outside its range
#define XB_ERR_MEMORY (-920L)    // an allocation failed
#define XB_ERR_INTERNAL (-999L)  // anything else the engine caught

// Relation settings: what a master record without a matching slave record does, and how a
// slave matches.
#define XB_RELATE_BLANK 105L  // the slave reads as a blank record (the default)
#define XB_RELATE_SKIP 106L   // the master record gives no row
#define XB_RELATE_EXACT 108L  // the first matching slave record (the default)
#define XB_RELATE_SCAN 109L   // every matching slave record gives its own row

// Field kinds as stored in the table's field descriptors.
#define XB_FIELD_CHARACTER 'C'
#define XB_FIELD_NUMERIC 'N'
#define XB_FIELD_FLOAT 'F'
#define XB_FIELD_DATE 'D'
#define XB_FIELD_LOGICAL 'L'

// Engine instances. A new instance returns error codes (it never shows them), opens tables
// read-only with sharing, lets one table be opened more than once and formats dates
// "CCYYMMDD". An instance and everything opened through it serve one thread at a time.
XBASE_EXPORT long XbEngineCreate(XbEngine* engine);
// Closes every table, relation and expression of the instance, then the instance.
XBASE_EXPORT long XbEngineFree(XbEngine engine);
XBASE_EXPORT long XbEngineError(XbEngine engine);
// Sets the instance's error code (XB_SUCCESS clears it and its reason); returns the previous one.
XBASE_EXPORT long XbEngineSetError(XbEngine engine, long code);
// Why the last call failed, in English ("" when the error code is XB_SUCCESS); valid until
// the next call on the instance.
XBASE_EXPORT const char* XbEngineErrorText(XbEngine engine);
// The picture of date texts (CTOD, DATE() as text): "CC", "YY", "MM" and "DD" stand for the
// digits, everything else is copied. XB_ERR_PARAM when the picture lacks one of them.
XBASE_EXPORT long XbEngineSetDateFormat(XbEngine engine, const char* picture);

// Tables. The path is the file-system path of the ".dbf" file. A table whose header,
// field descriptors, record length or record count do not agree with each other and with the
// file's size is refused with XB_ERR_DATA and a reason. A table starts before its first
// record (record number 0, blank fields).
XBASE_EXPORT long XbTableOpen(XbEngine engine, const char* path, XbTable* table);
// XB_ERR_RELATE (the table stays open) while a relation or expression of the engine reads it.
XBASE_EXPORT long XbTableClose(XbTable table);
// The alias: the file name without folder and extension, upper-cased (ASCII).
XBASE_EXPORT const char* XbTableAlias(XbTable table);
// The language-driver byte of the header (offset 29).
XBASE_EXPORT int XbTableLanguageDriver(XbTable table);
// The flags byte of the header (offset 28).
XBASE_EXPORT int XbTableFlags(XbTable table);
XBASE_EXPORT long XbTableRecordCount(XbTable table);
XBASE_EXPORT long XbTableRecNo(XbTable table);
// Reads record `recNo` (from 1). XB_ERR_RECORD when it is not a record of the table.
XBASE_EXPORT long XbTableGo(XbTable table, long recNo);
// Whether the current record carries the deletion mark.
XBASE_EXPORT int XbTableDeleted(XbTable table);

// Fields, counted from 1. Name, kind, length and decimals come from the field descriptor.
XBASE_EXPORT long XbTableFieldCount(XbTable table);
// The field's position (from 1) by name, ignoring ASCII case; 0 when there is none.
XBASE_EXPORT long XbTableFieldNumber(XbTable table, const char* name);
XBASE_EXPORT const char* XbFieldName(XbTable table, long field);
XBASE_EXPORT int XbFieldType(XbTable table, long field);
XBASE_EXPORT long XbFieldLength(XbTable table, long field);
XBASE_EXPORT long XbFieldDecimals(XbTable table, long field);
// The raw, blank-padded contents of the field in the current record (length XbFieldLength,
// not terminated); null for a field number outside the table.
XBASE_EXPORT const char* XbFieldRaw(XbTable table, long field);
// The contents as a number (leading blanks skipped; what is not a number reads as 0).
XBASE_EXPORT double XbFieldDouble(XbTable table, long field);
XBASE_EXPORT long XbFieldLong(XbTable table, long field);

// Relations. The top relation walks its master table in record order; each slave created
// below a relation (its master) positions its table, for every record of the master, on
// the records whose key field equals the master expression evaluated on the master's record,
// through an in-memory tag built when the slave is created.
XBASE_EXPORT long XbRelationInit(XbTable master, XbRelation* relation);
XBASE_EXPORT long XbRelationCreateSlave(XbRelation master, XbTable slave, const char* masterExpr,
                                        const char* slaveKeyField, XbRelation* relation);
// XB_RELATE_EXACT or XB_RELATE_SCAN, on a slave.
XBASE_EXPORT long XbRelationSetType(XbRelation relation, long type);
// XB_RELATE_BLANK or XB_RELATE_SKIP, on the top relation (it holds for every slave).
XBASE_EXPORT long XbRelationSetErrorAction(XbRelation relation, long action);
// Only rows for which the expression (over the master's engine) is true are given; null or
// "" removes the query.
XBASE_EXPORT long XbRelationSetQuery(XbRelation relation, const char* expression);
// The first and the next row of the top relation: XB_SUCCESS, XB_EOF or an error.
XBASE_EXPORT long XbRelationTop(XbRelation relation);
XBASE_EXPORT long XbRelationSkip(XbRelation relation);
XBASE_EXPORT XbTable XbRelationTable(XbRelation relation);
// Walks the relation list: the top relation first, then the slaves in creation order
// (depth first). Null after the last.
XBASE_EXPORT XbRelation XbRelationNext(XbRelation relation);
// Frees the top relation with its slaves (the tables stay open).
XBASE_EXPORT long XbRelationFree(XbRelation relation);

// Expressions, parsed against a table (fields without an alias are that table's; alias->field
// names any table open in the same instance). XB_ERR_EXPR for text that is not an expression.
XBASE_EXPORT long XbExprParse(XbTable table, const char* text, XbExpr* expr);
// 1 when the logical expression holds on the current records, 0 when not, or an error code
// (XB_ERR_EXPR when the expression is not logical).
XBASE_EXPORT long XbExprTrue(XbExpr expr);
XBASE_EXPORT long XbExprFree(XbExpr expr);

// Text hooks, process-wide: how the engine compares, matches and upper-cases character
// values. A null hook keeps the engine's own byte-wise behaviour. Install them before tables
// are used; the engine calls them on the threads that use it.
typedef int (*XbKeyCompareHook)(const void* left, const void* right, unsigned length);
typedef int (*XbCompareHook)(const char* left, unsigned leftLength, const char* right, unsigned rightLength);
typedef int (*XbPatternHook)(const char* text, const char* pattern);
typedef void (*XbUpperHook)(char* text);
XBASE_EXPORT void XbSetTextHooks(XbKeyCompareHook keyCompare, XbCompareHook compare, XbPatternHook pattern,
                                 XbUpperHook upper);

#ifdef __cplusplus
}
#endif
