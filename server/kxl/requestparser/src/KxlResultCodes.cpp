// getKXLErrorMsg: the message key (and arguments) of every parse result code.
#include "requestparser/KxlResultCodes.h"

#include <unicode/fmtable.h>

#include "corekit/VemFrameworks.h"

namespace {

struct CodeMessage {
  const char* key;
  const char* argument;  // the OUTPUT attribute a code names, or null
};

// Indexed by code, 0 to KXL_LAST_CODE.
const CodeMessage kMessages[] = {
    {"KXL_FAILURE", nullptr},                                    // 0
    {"KXL_SUCCESS", nullptr},                                    // 1
    {"KXL_PARSER_NOTINITIALIZED", nullptr},                      // 2
    {"KXL_PARSER_NOINPUT", nullptr},                             // 3
    {"KXL_PARSER_ROOTNOTFOUND", nullptr},                        // 4
    {"KXL_ADDSERVICE_NAMENOTFOUND", nullptr},                    // 5
    {"KXL_REMOVESERVICE_NAMENOTFOUND", nullptr},                 // 6
    {"KXL_CHANGESERVICE_NAMENOTFOUND", nullptr},                 // 7
    {"KXL_GETGEOCODE_LAYERNOTFOUND", nullptr},                   // 8
    {"KXL_GETGEOCODE_ADDRESSNOTFOUND", nullptr},                 // 9
    {"KXL_GETFEATURES_LAYERNOTFOUND", nullptr},                  // 10
    {"KXL_GETFEATURES_QUERYNOTFOUND", nullptr},                  // 11
    {"KXL_KXML_TAGNOTFOUND", nullptr},                           // 12
    {"KXL_KXML_UNKNOWNCOMMAND", nullptr},                        // 13
    {"KXL_ADMIN_UNKNOWNCOMMAND", nullptr},                       // 14
    {"KXL_REQUEST_UNKNOWNCOMMAND", nullptr},                     // 15
    {"KXL_MAP_TAGNOTFOUND", nullptr},                            // 16
    {"KXL_MAP_PROPERTIESNOTFOUND", nullptr},                     // 17
    {"KXL_MAP_WORKSPACESNOTFOUND", nullptr},                     // 18
    {"KXL_MAP_WORKSPACESEMPTY", nullptr},                        // 19
    {"KXL_MAP_LAYERNOTFOUND", nullptr},                          // 20
    {"KXL_DENSIFY_TOLERANCENOTFOUND", nullptr},                  // 21
    {"KXL_IMAGESIZE_HEIGHTNOTFOUND", nullptr},                   // 22
    {"KXL_IMAGESIZE_WIDTHNOTFOUND", nullptr},                    // 23
    {"KXL_MAPUNITS_UNITSNOTFOUND", nullptr},                     // 24
    {"KXL_PROPERITES_ENVELOPENOTFOUND", nullptr},                // 25
    {"KXL_BACKGROUND_COLORNOTFOUND", nullptr},                   // 26
    {"KXL_ENVELOPE_MINXNOTFOUND", nullptr},                      // 27
    {"KXL_ENVELOPE_MINYNOTFOUND", nullptr},                      // 28
    {"KXL_ENVELOPE_MAXXNOTFOUND", nullptr},                      // 29
    {"KXL_ENVELOPE_MAXYNOTFOUND", nullptr},                      // 30
    {"KXL_WORKSPACE_NAMENOTFOUND", nullptr},                     // 31
    {"KXL_LAYER_TYPENOTFOUND", nullptr},                         // 32
    {"KXL_LAYER_TYPEUNKNOWN", nullptr},                          // 33
    {"KXL_LAYER_NAMEIDNOTFOUND", nullptr},                       // 34
    {"KXL_LAYER_OBJECTNOTFOUND", nullptr},                       // 35
    {"KXL_LAYER_DATASETSNOTFOUND", nullptr},                     // 36
    {"KXL_DATASET_NAMENOTFOUND", nullptr},                       // 37
    {"KXL_DATASET_TYPENOTFOUND", nullptr},                       // 38
    {"KXL_DATASET_WORKSPACENOTFOUND", nullptr},                  // 39
    {"KXL_PARTITION_NAMENOTFOUND", nullptr},                     // 40
    {"KXL_PARTITION_ENVELOPENOTFOUND", nullptr},                 // 41
    {"KXL_SPATIALFILTER_GEOMETRYNOTFOUND", nullptr},             // 42
    {"KXL_SPATIALFILTER_RELATIONNOTFOUND", nullptr},             // 43
    {"KXL_MULTIPOINT_INCORRECT", nullptr},                       // 44
    {"KXL_POLYLINE_INCORRECT", nullptr},                         // 45
    {"KXL_POLYGON_INCORRECT", nullptr},                          // 46
    {"KXL_QUERY_SUBFIELDSNOTFOUND", nullptr},                    // 47
    {"KXL_GCSTYLE_TAGNOTFOUND", nullptr},                        // 48
    {"KXL_GCSTYLE_NAMENOTFOUND", nullptr},                       // 49
    {"KXL_GCSTYLE_GCFIELDNOTFOUND", nullptr},                    // 50
    {"KXL_GCFIELD_IDNOTFOUND", nullptr},                         // 51
    {"KXL_GCFIELD_NAMENOTFOUND", nullptr},                       // 52
    {"KXL_EXTENSION_TYPENOTFOUND", nullptr},                     // 53
    {"KXL_ACETATE_OBJECT_UNITSNOTFOUND", nullptr},               // 54
    {"KXL_ACETATE_OBJECT_ISEMPTY", nullptr},                     // 55
    {"KXL_ACETATE_OBJECT_TAGUNKNOWN", nullptr},                  // 56
    {"KXL_ACETATE_POINT_COORDNOTFOUND", nullptr},                // 57
    {"KXL_ACETATE_POINT_SYMBOLNOTFOUND", nullptr},               // 58
    {"KXL_ACETATE_LINE_COORDSNOTFOUND", nullptr},                // 59
    {"KXL_ACETATE_LINE_XYNOTFOUND", nullptr},                    // 60
    {"KXL_ACETATE_LINE_NOTALLXYFOUND", nullptr},                 // 61
    {"KXL_ACETATE_LINE_SYMBOLNOTFOUND", nullptr},                // 62
    {"KXL_ACETATE_POLYGON_COORDSNOTFOUND", nullptr},             // 63
    {"KXL_ACETATE_POLYGON_XYNOTFOUND", nullptr},                 // 64
    {"KXL_ACETATE_POLYGON_NOTALLXYFOUND", nullptr},              // 65
    {"KXL_ACETATE_POLYGON_SYMBOLNOTFOUND", nullptr},             // 66
    {"KXL_ACETATE_NORTHARROW_TYPENOTFOUND", nullptr},            // 67
    {"KXL_ACETATE_NORTHARROW_COORDNOTFOUND", nullptr},           // 68
    {"KXL_ACETATE_TEXT_LABELNOTFOUND", nullptr},                 // 69
    {"KXL_ACETATE_TEXT_COORDNOTFOUND", nullptr},                 // 70
    {"KXL_ACETATE_TEXT_TEXTMARKERSYMBOLNOTFOUND", nullptr},      // 71
    {"KXL_ACETATE_SCALEBAR_COORDNOTFOUND", nullptr},             // 72
    {"KXL_GCTAG_IDNOTFOUND", nullptr},                           // 73
    {"KXL_GCTAG_VALUENOTFOUND", nullptr},                        // 74
    {"KXL_ADDRESS_GCTAGNOTFOUND", nullptr},                      // 75
    {"KXL_SYMBOL_UNKNOWN", nullptr},                             // 76
    {"KXL_SIMPLEMARKERSYMBOL_TYPENOTFOUND", nullptr},            // 77
    {"KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND", nullptr},     // 78
    {"KXL_RASTERMARKERSYMBOL_URLNOTFOUND", nullptr},             // 79
    {"KXL_RASTERSHIELDSYMBOL_URLNOTFOUND", nullptr},             // 80
    {"KXL_RASTERFILLSYMBOL_URLNOTFOUND", nullptr},               // 81
    {"KXL_SHIELDSYMBOL_TYPENOTFOUND", nullptr},                  // 82
    {"KXL_RENDERER_UNKNOWN", nullptr},                           // 83
    {"KXL_SIMPLERENDERER_SYMBOLNOTFOUND", nullptr},              // 84
    {"KXL_GROUPRENDERER_RENDERERNOTFOUND", nullptr},             // 85
    {"KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND", nullptr},    // 86
    {"KXL_EXACT_VALUENOTFOUND", nullptr},                        // 87
    {"KXL_EXACT_SYMBOLNOTFOUND", nullptr},                       // 88
    {"KXL_RANGE_LOWERNOTFOUND", nullptr},                        // 89
    {"KXL_RANGE_UPPERNOTFOUND", nullptr},                        // 90
    {"KXL_RANGE_SYMBOLNOTFOUND", nullptr},                       // 91
    {"KXL_UNKNOWN", nullptr},                                    // 92
    {"KXL_OTHER_SYMBOLNOTFOUND", nullptr},                       // 93
    {"KXL_VALUEMAPRENDERER_LOOKUPFIELDNOTFOUND", nullptr},       // 94
    {"KXL_SIMPLELABELRENDERER_FIELDNOTFOUND", nullptr},          // 95
    {"KXL_SIMPLELABELRENDERER_SYMBOLNOTFOUND", nullptr},         // 96
    {"KXL_VALUEMAPLABELRENDERER_LOOKUPFIELDNOTFOUND", nullptr},  // 97
    {"KXL_VALUEMAPLABELRENDERER_LABELFIELDNOTFOUND", nullptr},   // 98
    {"KXL_LAYERDEF_NAMEIDNOTFOUND", nullptr},                    // 99
    {"KXL_BUFFER_DISTANCENOTFOUND", nullptr},                    // 100
    {"KXL_BUFFER_SMOOTHEDGESNOTFOUND", nullptr},                 // 101
    {"KXL_COORDSYS_INCORRECT", nullptr},                         // 102
    {"KXL_IMAGE_URLNOTFOUND", nullptr},                          // 103
    {"KXL_IMAGE_PATHNOTFOUND", nullptr},                         // 104
    {"KXL_ZIP_URLNOTFOUND", nullptr},                            // 105
    {"KXL_ZIP_PATHNOTFOUND", nullptr},                           // 106
    {"KXL_DRAW_MAPNOTFOUND", nullptr},                           // 107
    {"KXL_QUERY_WHERENOTFOUND", nullptr},                        // 108
    {"KXL_LAYER_RENDERER_INCORRECTTAGORDER", nullptr},           // 109
    {"KXL_LAYER_EXTENSION_INCORRECTTAGORDER", nullptr},          // 110
    {"KXL_SQUERYEXT_STOREDQUERIESNOTFOUND", nullptr},            // 111
    {"KXL_SQUERYEXT_NOONESTOREDQUERYFOUND", nullptr},            // 112
    {"KXL_SQUERYEXT_SQUERY_NAMENOTFOUND", nullptr},              // 113
    {"KXL_SQUERYEXT_SQUERY_QUERYNOTFOUND", nullptr},             // 114
    {"KXL_SQUERYEXT_SQUERY_NOONEFIELDFOUND", nullptr},           // 115
    {"KXL_SQUERYEXT_SQUERY_NOONESQVARFOUND", nullptr},           // 116
    {"KXL_SQUERYEXT_SQUERY_FIELD_NAMENOTFOUND", nullptr},        // 117
    {"KXL_SQUERYEXT_SQUERY_FIELD_PRECISIONNOTFOUND", nullptr},   // 118
    {"KXL_SQUERYEXT_SQUERY_FIELD_SIZENOTFOUND", nullptr},        // 119
    {"KXL_SQUERYEXT_SQUERY_FIELD_TYPENOTFOUND", nullptr},        // 120
    {"KXL_SQUERYEXT_SQUERY_SQVAR_POSITIONNOTFOUND", nullptr},    // 121
    {"KXL_SQUERYEXT_SQUERY_SQVAR_NAMENOTFOUND", nullptr},        // 122
    {"KXL_SQUERYEXT_SQUERY_SQVAR_NOONEFIELDFOUND", nullptr},     // 123
    {"KXL_SQUERYEXT_SQUERY_WHERENOTFOUND", nullptr},             // 124
    {"KXL_SQUERYEXT_SQUERY_SUBFIELDSNOTFOUND", nullptr},         // 125
    {"KXL_ACETATE_POINT_COORDINCORRECT", nullptr},               // 126
    {"KXL_ACETATE_LINE_COORDINCORRECT", nullptr},                // 127
    {"KXL_ACETATE_POLYGON_COORDINCORRECT", nullptr},             // 128
    {"KXL_LOCALE_LANGUAGENOTFOUND", nullptr},                    // 129
    {"KXL_UIFONT_NAMENOTFOUND", nullptr},                        // 130
    {"KXL_OUTPUTFIELD_ALIASNOTFOUND", nullptr},                  // 131
    {"KXL_OUTPUTFIELD_NAMENOTFOUND", nullptr},                   // 132
    {"KXL_EXTRACTPARAMS_TAGNOTFOUND", nullptr},                  // 133
    {"KXL_MAP_LAYERNONUNIQUEID", nullptr},                       // 134
    {"KXL_UNKNOWN", nullptr},                                    // 135
    {"KXL_LEGENDLAYER_IDNOTFOUND", nullptr},                     // 136
    {"KXL_OUTPUT_ATTR_REQUIRED", "url"},                         // 137
    {"KXL_OUTPUT_ATTR_REQUIRED", "name"},                        // 138
    {"KXL_OUTPUT_ATTR_REQUIRED", "baseurl"},                     // 139
    {"KXL_OUTPUT_ATTR_REQUIRED", "path"},                        // 140
    {"KXL_OUTPUT_ATTR_REQUIRED", "legendurl"},                   // 141
    {"KXL_OUTPUT_ATTR_REQUIRED", "legendname"},                  // 142
    {"KXL_OUTPUT_ATTR_REQUIRED", "legendbaseurl"},               // 143
    {"KXL_OUTPUT_ATTR_REQUIRED", "legendpath"},                  // 144
    {"KXL_FIELD_NAMENOTFOUND", nullptr},                         // 145
    {"KXL_FIELD_TYPENOTFOUND", nullptr},                         // 146
    {"KXL_SQVAR_FIELDNOTFOUND", nullptr},                        // 147
    {"KXL_STOREDQUERY_QUERYNOTFOUND", nullptr},                  // 148
    {"KXL_GETIMAGE_PROPERTIESNOTFOUND", nullptr},                // 149
    {"KXL_CHARTSYMBOL_CHARTVALUENOTFOUND", nullptr},             // 150
    {"KXL_CHARTVALUE_LOWERNOTFOUND", nullptr},                   // 151
    {"KXL_CHARTVALUE_UPPERNOTFOUND", nullptr},                   // 152
    {"KXL_CHARTVALUE_VALUENOTFOUND", nullptr},                   // 153
    {"KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND", nullptr},             // 154
    {"KXL_SCREEN_DPINOTFOUND", nullptr},                         // 155
    {"KXL_RASTEREXACT_VALUENOTFOUND", nullptr},                  // 156
    {"KXL_RASTERRANGE_LOWERNOTFOUND", nullptr},                  // 157
    {"KXL_RASTERRANGE_UPPERNOTFOUND", nullptr},                  // 158
    {"KXL_FEATURESIZE_HEIGHTNOTFOUND", nullptr},                 // 159
    {"KXL_FEATURESIZE_WIDTHNOTFOUND", nullptr},                  // 160
    {"KXL_GETPROJECT_GEOMETRYNOTFOUND", nullptr},                // 161
    {"KXL_GETRASTERINFO_XNOTFOUND", nullptr},                    // 162
    {"KXL_GETRASTERINFO_YNOTFOUND", nullptr},                    // 163
    {"KXL_GETRASTERINFO_LAYERIDNOTFOUND", nullptr},              // 164
    {"KXL_SCALE_RFNOTFOUND", nullptr},                           // 165
    {"KXL_SCALE_XNOTFOUND", nullptr},                            // 166
    {"KXL_SCALE_YNOTFOUND", nullptr},                            // 167
    {"KXL_SEPARATELAYER_HEIGHTNOTFOUND", nullptr},               // 168
    {"KXL_SEPARATELAYER_WIDTHNOTFOUND", nullptr},                // 169
    {"KXL_SEPARATELAYER_IDNOTFOUND", nullptr},                   // 170
    {"KXL_QUERY_WHEREREFUSED", nullptr},                         // 171
    {"KXL_QUERY_NAMEREFUSED", nullptr},                          // 172
    {"KXL_PARSER_REQUESTTOOLARGE", nullptr},                     // 173
    {"KXL_PARSER_TOOMANYNAMES", nullptr},                        // 174
    {"KXL_PARSER_NULCHARACTER", nullptr},                        // 175
    {"KXL_PARSER_ENCODINGREFUSED", nullptr},                     // 176
};
static_assert(sizeof kMessages / sizeof kMessages[0] == KXL_LAST_CODE + 1, "one entry per code");

}  // namespace

int getKXLErrorMsg(unsigned int code, CVemUString& out) {
  out.remove();
  const CodeMessage* message = code <= KXL_LAST_CODE ? &kMessages[code] : nullptr;
  if (message && message->argument) {
    icu::Formattable attribute{icu::UnicodeString(message->argument, -1, US_INV)};
    getMsg(out, "requestparser", message->key, &attribute);
    return 0;
  }
  return getMsg(out, "requestparser", message ? message->key : "KXL_UNKNOWN");
}

int getKXLErrorMsg(unsigned int code, CVemUString& out, const CVemUString& attribute, const CVemUString& text,
                   const CVemUString& reason) {
  if (code != KXL_QUERY_WHEREREFUSED && code != KXL_QUERY_NAMEREFUSED) return getKXLErrorMsg(code, out);
  out.remove();
  // A refused clause may be as long as the request: the message shows its start.
  const int32_t kShown = 200;
  icu::UnicodeString shown(text);
  if (shown.length() > kShown) {
    int32_t cut = kShown;
    if (U16_IS_LEAD(shown.charAt(cut - 1))) --cut;
    shown.truncate(cut);
    shown.append(u"...", -1);
  }
  const icu::Formattable arguments[] = {icu::Formattable(attribute), icu::Formattable(shown), icu::Formattable(reason)};
  return getMsg(out, "requestparser", kMessages[code].key, &arguments[0], &arguments[1], &arguments[2]);
}

const char* getKXLErrorKey(unsigned int code) { return code <= KXL_LAST_CODE ? kMessages[code].key : "KXL_UNKNOWN"; }
