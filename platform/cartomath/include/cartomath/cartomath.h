/* Projection engine calls: coordinate systems, transformations, point conversion and horizons, over PROJ. */
#ifndef CARTOMATH_CARTOMATH_H
#define CARTOMATH_CARTOMATH_H

#include <stdint.h>

#include "cartomath/cartomath_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Conventions
 *
 * Objects are opaque handles. Factory, text, clone and facts results belong to the caller until
 * deleted with the matching _del call. Parts (cartomath_projcs_geogcs, _geogtran_geogcs1/2,
 * _projcs_projection, _geogcs_primem, _geogcs_unit, _projcs_unit, the parameter entries) belong to
 * the object they came from and live as long as it does; a _del call on a part, on a null handle
 * or on a handle of another kind does nothing.
 *
 * Codes. A coordinate-system or transformation code is looked up in PROJ's database, first as an
 * EPSG code, then, when EPSG has no such object, under each of the projection database's other
 * authorities that number Earth's systems and transformations, in the database's order (the
 * database's catalogue of other celestial bodies and its authorities with text codes are not
 * asked). An object read from text keeps the code of such an authority that its text names; a
 * text without one is identified against the database (the same authorities in the same order)
 * and gets the code of the object that matches it fully (definition and name), else 0; a text
 * that matches its catalogue entry reads as that entry. 0 means "no code".
 * Projection codes are EPSG method codes (9807 Transverse Mercator, 1024 Popular Visualisation
 * Pseudo Mercator, ...); methods that EPSG does not list have this engine's codes from 70001 up
 * (70001 Robinson, 70002 Mollweide, 70003 Sinusoidal, ...); an unknown method gives 0.
 *
 * Coordinates. Points are n (x, y) pairs of doubles, stored one after the other (x0, y0, x1, y1,
 * ...), converted in place. Geographic points are (longitude, latitude) in the geographic system's
 * angular unit, relative to its prime meridian; projected points are (easting, northing) in the
 * projected system's linear unit, whatever axis order the system's definition declares.
 * A point that cannot be converted becomes (NaN, NaN) and is not counted in the result.
 *
 * Texts. A text is written into a caller buffer of CARTOMATH_TEXT_SIZE bytes, a name into one of
 * CARTOMATH_NAME_SIZE bytes; the engine never writes past them. The text form of a coordinate
 * system is single-line WKT1 in the engine's WKT dialect (falling back to WKT1 as GDAL writes it,
 * then WKT2, for systems that dialect cannot express, then to the "AUTHORITY:code" reference when
 * no WKT fits). The text form of a transformation is single-line WKT2 without descriptive
 * metadata (usage, remarks, accuracy) and with datum ensembles written as their datum; when that
 * does not fit or does not read back as the same operation, the reference
 * "urn:ogc:def:coordinateOperation:AUTHORITY::code". Names are cut to fit, at a character boundary.
 * Reading accepts these forms and any other WKT, PROJJSON, PROJ string or "AUTHORITY:code"
 * reference that PROJ understands.
 *
 * Threads. Every call may be made from any thread. The same object may convert points in several
 * threads at once, with no lock shared between them: each thread converts through PROJ state of
 * its own, made on its first conversion through the object (the one step that waits for the
 * engine's other calls) and freed when the object is deleted or the thread ends. An object must
 * not be deleted while another thread still uses it.
 */

typedef struct cartomath_struct_t cartomath_struct_t;

#define CARTOMATH_TEXT_SIZE 1024
#define CARTOMATH_NAME_SIZE 64
#define CARTOMATH_PARAMETER_SLOTS 16

/*
 * The 16 parameter slots of a projected system (cartomath_projcs_parameters). Angular values are in
 * the angular unit of the system's geographic system, linear values in the projected system's
 * linear unit, scale factors as plain numbers. A slot the method does not use is null.
 */
enum {
  CARTOMATH_PARAM_FALSE_EASTING = 0,    /* false easting, easting at the projection centre or false origin */
  CARTOMATH_PARAM_FALSE_NORTHING = 1,   /* false northing, northing at the projection centre or false origin */
  CARTOMATH_PARAM_CENTRAL_MERIDIAN = 2, /* longitude of natural origin, projection centre or false origin */
  CARTOMATH_PARAM_STANDARD_PARALLEL_1 =
      3, /* first standard parallel, latitude of true scale or pseudo standard parallel */
  CARTOMATH_PARAM_STANDARD_PARALLEL_2 = 4, /* second standard parallel */
  CARTOMATH_PARAM_SCALE_FACTOR =
      5, /* scale factor at natural origin, on the initial line or pseudo standard parallel */
  CARTOMATH_PARAM_LATITUDE_OF_ORIGIN = 6, /* latitude of natural origin, projection centre or false origin */
  CARTOMATH_PARAM_AZIMUTH = 7,            /* azimuth of the initial line, co-latitude of the cone axis */
  CARTOMATH_PARAM_RECTIFIED_GRID_ANGLE = 8,
  CARTOMATH_PARAM_LONGITUDE_OF_POINT_1 = 9,
  CARTOMATH_PARAM_LATITUDE_OF_POINT_1 = 10,
  CARTOMATH_PARAM_LONGITUDE_OF_POINT_2 = 11,
  CARTOMATH_PARAM_LATITUDE_OF_POINT_2 = 12,
  CARTOMATH_PARAM_HEIGHT = 13,  /* viewpoint or satellite height */
  CARTOMATH_PARAM_OTHER_1 = 14, /* any other parameters of the method, in the method's order */
  CARTOMATH_PARAM_OTHER_2 = 15
};

/*
 * Facts about a projected system (cartomath_pcsinfo_generate). Layout: central meridian at byte 0
 * (in the angular unit of the geographic system), 32 reserved zero bytes, flags at byte 40.
 */
typedef struct cartomath_pcsinfo_t {
  double central_meridian;
  unsigned char reserved[32];
  int32_t flags;
} cartomath_pcsinfo_t;

/* Pole state (2 bits): where the pole lies relative to the area the system shows. */
#define CARTOMATH_POLE_OUTSIDE 0 /* not in the valid area (at infinity, or beyond the visible part) */
#define CARTOMATH_POLE_EDGE 1    /* on the border of the valid area (the top or bottom of a world map) */
#define CARTOMATH_POLE_INSIDE 2  /* inside the valid area (the centre of a polar azimuthal map) */
#define CARTOMATH_POLE_UNKNOWN 3 /* the method is not known to the engine */
/* Pole kind (2 bits): what the pole becomes on the map. */
#define CARTOMATH_POLE_NONE 0 /* nothing: the pole cannot be projected */
#define CARTOMATH_POLE_POINT 1
#define CARTOMATH_POLE_LINE 2  /* a straight line */
#define CARTOMATH_POLE_CURVE 3 /* a curved line (an arc) */

#define CARTOMATH_PCSINFO_NORTH_STATE(flags) ((flags)&3)
#define CARTOMATH_PCSINFO_NORTH_KIND(flags) (((flags) >> 2) & 3)
#define CARTOMATH_PCSINFO_SOUTH_STATE(flags) (((flags) >> 4) & 3)
#define CARTOMATH_PCSINFO_SOUTH_KIND(flags) (((flags) >> 6) & 3)
/* Set when every point of the globe projects to a finite point (a world map is possible). */
#define CARTOMATH_PCSINFO_WHOLE_WORLD 0x400

/*
 * Horizons: the region in which a system is valid, as an array of records
 * (cartomath_generate_horizon, cartomath_horizon_pcs_generate; freed with cartomath_horizon_del).
 * Fields in order: the number of records (valid in the first record), the kind, whether the
 * area inside is the valid one (1) or the excluded one (0), the copies across the dateline, the
 * number of (x, y) pairs and the pairs themselves. A rectangle has two pairs: lower-left and
 * upper-right corner. Geographic horizons are in the angular unit of the system's geographic
 * system (longitudes relative to its prime meridian), projected horizons in the projected
 * system's linear unit.
 */
#define CARTOMATH_HORIZON_RECTANGLE 0
#define CARTOMATH_HORIZON_POLYGON 1
#define CARTOMATH_HORIZON_LINE 2
#define CARTOMATH_HORIZON_POINT 3
#define CARTOMATH_REPLICATE_NONE 0
#define CARTOMATH_REPLICATE_LEFT 1  /* a copy shifted by -360 degrees */
#define CARTOMATH_REPLICATE_RIGHT 2 /* a copy shifted by +360 degrees */
#define CARTOMATH_REPLICATE_BOTH 3

typedef struct cartomath_horizon_t {
  int32_t count;
  int32_t kind;
  int32_t inclusive;
  int32_t replicate;
  int32_t size;
  double* coords;
} cartomath_horizon_t;

/* Gives a directory, or null or "" for none. Asked whenever the engine prepares PROJ for work. */
typedef const char* (*cartomath_home_func_t)(void);

/* Factories by code: a new object, or null for a code <= 0, an unknown code or one of another
 * kind. geogtran accepts transformations between two 2D geographic systems only, and only
 * when PROJ can run them (their grid files are present). */
CARTOMATH_EXPORT cartomath_struct_t* cartomath_factory_geogcs(int code);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_factory_projcs(int code);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_factory_geogtran(int code);
/* The object's code (see Conventions); 0 for none or a null handle. For a projection: its
 * projection code; for a unit, prime meridian or parameter: its EPSG code when known. */
CARTOMATH_EXPORT int cartomath_factory_code(const cartomath_struct_t* object);

/* Objects from text; null for a null, empty or unreadable text, or one of another kind. A
 * bound, compound or 3D system reads as its 2D horizontal system. */
CARTOMATH_EXPORT cartomath_struct_t* cartomath_coordsys_from_string(const char* text);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogtran_from_string(const char* text);

/* Text and names into caller buffers: 1 when written, 0 (buffer set to "") for a null handle or
 * one of another kind, or a text form that does not fit. */
CARTOMATH_EXPORT int cartomath_coordsys_to_string(const cartomath_struct_t* coordsys, char text[CARTOMATH_TEXT_SIZE]);
CARTOMATH_EXPORT int cartomath_geogtran_to_string(const cartomath_struct_t* geogtran, char text[CARTOMATH_TEXT_SIZE]);
CARTOMATH_EXPORT int cartomath_geogcs_name(const cartomath_struct_t* geogcs, char name[CARTOMATH_NAME_SIZE]);
CARTOMATH_EXPORT int cartomath_projcs_name(const cartomath_struct_t* projcs, char name[CARTOMATH_NAME_SIZE]);
CARTOMATH_EXPORT int cartomath_geogtran_name(const cartomath_struct_t* geogtran, char name[CARTOMATH_NAME_SIZE]);
CARTOMATH_EXPORT int cartomath_unit_name(const cartomath_struct_t* unit, char name[CARTOMATH_NAME_SIZE]);

/* Kind tests: non-zero when the handle is a coordinate system / geographic / projected. */
CARTOMATH_EXPORT int cartomath_coordsys_p(const cartomath_struct_t* object);
CARTOMATH_EXPORT int cartomath_geogcs_p(const cartomath_struct_t* object);
CARTOMATH_EXPORT int cartomath_projcs_p(const cartomath_struct_t* object);

/* Equality: non-zero when both describe the same system (names and codes aside) or the same
 * operation between equivalent systems. */
CARTOMATH_EXPORT int cartomath_coordsys_eq(const cartomath_struct_t* a, const cartomath_struct_t* b);
CARTOMATH_EXPORT int cartomath_geogtran_eq(const cartomath_struct_t* a, const cartomath_struct_t* b);

/* Independent copies (also of a part); null for a null handle or one of another kind. */
CARTOMATH_EXPORT cartomath_struct_t* cartomath_coordsys_clone(const cartomath_struct_t* coordsys);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogtran_clone(const cartomath_struct_t* geogtran);

CARTOMATH_EXPORT void cartomath_coordsys_del(cartomath_struct_t* coordsys);
CARTOMATH_EXPORT void cartomath_geogtran_del(cartomath_struct_t* geogtran);
CARTOMATH_EXPORT void cartomath_pcsinfo_del(cartomath_pcsinfo_t* info);

/* Parts (not freed by the caller); null when the object has no such part. projcs_geogcs of a
 * geographic system gives that system; geogcs_primem and geogcs_unit of a projected system give
 * those of its geographic system. */
CARTOMATH_EXPORT cartomath_struct_t* cartomath_projcs_geogcs(const cartomath_struct_t* coordsys);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogtran_geogcs1(const cartomath_struct_t* geogtran);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogtran_geogcs2(const cartomath_struct_t* geogtran);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_projcs_projection(const cartomath_struct_t* projcs);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogcs_primem(const cartomath_struct_t* coordsys);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_geogcs_unit(const cartomath_struct_t* coordsys);
CARTOMATH_EXPORT cartomath_struct_t* cartomath_projcs_unit(const cartomath_struct_t* projcs);

/* Values of parts; 0 for a null handle or one of another kind. The prime meridian's longitude is
 * in degrees east of Greenwich; a unit's factor is radians (angular) or metres (linear) per unit. */
CARTOMATH_EXPORT double cartomath_primem_longitude(const cartomath_struct_t* primem);
CARTOMATH_EXPORT double cartomath_unit_factor(const cartomath_struct_t* unit);
CARTOMATH_EXPORT double cartomath_parameter_value(const cartomath_struct_t* parameter);

/* Fills the 16 slots (see the slot list above; unused: null) and returns how many are set;
 * a handle that is not a projected system leaves every slot null and gives 0. */
CARTOMATH_EXPORT int cartomath_projcs_parameters(const cartomath_struct_t* projcs,
                                                 cartomath_struct_t* parameters[CARTOMATH_PARAMETER_SLOTS]);

/* Facts of a projected system, owned by the caller (cartomath_pcsinfo_del); null for any other
 * handle. */
CARTOMATH_EXPORT cartomath_pcsinfo_t* cartomath_pcsinfo_generate(const cartomath_struct_t* projcs);

/* The geographic horizon of a geographic or projected system, and the projected horizon of a
 * projected system (of a geographic system: its geographic horizon). Null for any other handle
 * or when no region can be given. */
CARTOMATH_EXPORT cartomath_horizon_t* cartomath_generate_horizon(const cartomath_struct_t* coordsys);
CARTOMATH_EXPORT cartomath_horizon_t* cartomath_horizon_pcs_generate(const cartomath_struct_t* coordsys);
/* Frees a record array with its coordinates; null is ignored. */
CARTOMATH_EXPORT void cartomath_horizon_del(cartomath_horizon_t* horizons);

/* Point conversion in place between a projected system and its geographic system; the result
 * is the number of points converted (0 for a null or non-coordinate-system handle, n <= 0 or
 * null points). A geographic system converts every finite point to itself. */
CARTOMATH_EXPORT int cartomath_proj_to_geog(const cartomath_struct_t* coordsys, int n, double* points);
CARTOMATH_EXPORT int cartomath_geog_to_proj(const cartomath_struct_t* coordsys, int n, double* points);

/* Transformation of geographic points from the first system to the second, or back. heights is
 * null or n ellipsoidal heights in metres converted along with the points. */
CARTOMATH_EXPORT int cartomath_geog1_to_geog2(const cartomath_struct_t* geogtran, int n, double* points,
                                              double* heights);
CARTOMATH_EXPORT int cartomath_geog2_to_geog1(const cartomath_struct_t* geogtran, int n, double* points,
                                              double* heights);

/* The data home and the object-edit home: each directory the callback gives becomes an extra
 * PROJ search path for grids, init files and databases, searched before PROJ's own (the
 * object-edit home first). A null callback removes the directory. */
CARTOMATH_EXPORT void cartomath_datahome_setfunc(cartomath_home_func_t func);
CARTOMATH_EXPORT void cartomath_objedithome_setfunc(cartomath_home_func_t func);

#ifdef __cplusplus
}
#endif

#endif /* CARTOMATH_CARTOMATH_H */
