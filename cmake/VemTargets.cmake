# Helpers that every library folder calls: a library with its include folder,
# warnings and sanitizer flags; its test executable; its benchmarks and fuzzers.
include_guard(GLOBAL)

function(vem_apply_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VEM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VEM_SANITIZE)
    # GCC's flow analysis reports false "may be used uninitialized" warnings inside the standard
    # library (std::function in <regex>) once the sanitizers instrument it. Undefined behaviour
    # stops the program, so a report fails its test instead of scrolling past in the log.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer -Wno-maybe-uninitialized)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VEM_BUILD_FUZZERS)
    # Libraries get coverage instrumentation so the fuzzers are guided through them.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# vem_add_library(NAME [SHARED|STATIC] SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])
# Sources default to every src/*.cpp of the calling folder; headers live in include/.
function(vem_add_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  endif()
  set(sources ${ARG_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  vem_apply_flags(${name})
  vem_define_exports(${name} ${kind})
endfunction()

# Every library gets <name>/<name>_export.h with NAME_EXPORT for its public classes and
# functions and is built with hidden visibility (a static one too, so a shared library that links
# it does not re-export its symbols). A shared library keeps the list of what it exports in
# exports.txt beside its CMakeLists.txt; the test NAME_exports compares the built library with
# it, and the target NAME_update_exports (or update_exports for all) rewrites it.
function(vem_define_exports name kind)
  include(GenerateExportHeader)
  set(export_dir ${CMAKE_CURRENT_BINARY_DIR}/export)
  generate_export_header(${name} BASE_NAME ${name}
    EXPORT_FILE_NAME ${export_dir}/${name}/${name}_export.h)
  target_include_directories(${name} PUBLIC ${export_dir})
  set_target_properties(${name} PROPERTIES
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(kind STREQUAL STATIC)
    target_compile_definitions(${name} PUBLIC ${name}_STATIC_DEFINE)
    return()
  endif()
  set(list ${CMAKE_CURRENT_SOURCE_DIR}/exports.txt)
  if(NOT EXISTS ${list})
    message(FATAL_ERROR "${name}: ${list} is missing; create it empty, then build ${name}_update_exports")
  endif()
  add_test(NAME ${name}_exports
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/check_exports.sh $<TARGET_FILE:${name}> ${list})
  add_custom_target(${name}_update_exports
    COMMAND ${CMAKE_SOURCE_DIR}/cmake/check_exports.sh $<TARGET_FILE:${name}> ${list} --update
    DEPENDS ${name})
  if(NOT TARGET update_exports)
    add_custom_target(update_exports)
  endif()
  add_dependencies(update_exports ${name}_update_exports)
endfunction()

# vem_add_tests(NAME [FRAMEWORKS] [POSTGRES] DEPENDS ...): one test executable from tests/*.cpp,
# registered with CTest. It links the shared test helpers of testing/: vemtest_tools always, with
# FRAMEWORKS (tests of a library over corekit) vemtest_frameworks too, and with POSTGRES (tests
# that run statements on a private PostgreSQL server) vemtest_postgres.
function(vem_add_tests name)
  cmake_parse_arguments(ARG "FRAMEWORKS;POSTGRES" "" "DEPENDS;SOURCES" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  set(helpers vemtest_tools)
  if(ARG_FRAMEWORKS)
    list(APPEND helpers vemtest_frameworks)
  endif()
  if(ARG_POSTGRES)
    list(APPEND helpers vemtest_postgres)
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} ${helpers} GTest::gtest GTest::gtest_main)
  vem_apply_flags(${name})
  if(VEM_SANITIZE)
    # Allocation-failure paths are tested: the sanitizer allocator must return null.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_test_options.cpp)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()

# vem_add_bench(NAME DEPENDS ...): a Google Benchmark program from bench/*.cpp (built, not run by CI).
function(vem_add_bench name)
  if(NOT VEM_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no benchmark sources in ${CMAKE_CURRENT_SOURCE_DIR}/bench")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  vem_apply_flags(${name})
endfunction()

# vem_add_fuzzer(NAME SOURCE DEPENDS ...): a fuzz target over its seed corpus fuzz/corpus/NAME/.
# Every build makes NAME_replay, which feeds each corpus file to the same entry point and is
# registered as a test; with VEM_BUILD_FUZZERS (clang) the libFuzzer program NAME is built too.
function(vem_add_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  file(GLOB seeds ${corpus}/*)
  if(NOT seeds)
    message(FATAL_ERROR "${name}: the seed corpus ${corpus} is missing or empty")
  endif()
  add_executable(${name}_replay ${source} ${CMAKE_SOURCE_DIR}/testing/fuzz/replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPENDS})
  vem_apply_flags(${name}_replay)
  if(VEM_SANITIZE)
    target_sources(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_test_options.cpp)
  endif()
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${corpus})
  set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
  if(NOT VEM_BUILD_FUZZERS)
    return()
  endif()
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

# vem_add_message_bundle(TARGET BUNDLE DIR): compiles DIR/*.txt with genrb into
# ${CMAKE_BINARY_DIR}/messages/BUNDLE/ so the bundle is found at run time.
function(vem_add_message_bundle target bundle dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.txt)
  set(outdir ${CMAKE_BINARY_DIR}/messages/${bundle})
  set(outputs)
  foreach(src ${sources})
    get_filename_component(locale ${src} NAME_WE)
    list(APPEND outputs ${outdir}/${locale}.res)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${GENRB_EXECUTABLE} -q -e UTF-8 -d ${outdir} ${sources}
    DEPENDS ${sources}
    COMMENT "Compiling message bundle ${bundle}")
  add_custom_target(${target}_messages ALL DEPENDS ${outputs})
  add_dependencies(${target} ${target}_messages)
  # An installation tree that stages the bundle waits for it.
  set_property(GLOBAL PROPERTY VEM_BUNDLE_TARGET_${bundle} ${target}_messages)
  set_property(GLOBAL PROPERTY VEM_BUNDLE_OUTPUTS_${bundle} ${outputs})
endfunction()

# vem_stage_tree(TREE [BIN targets...] [EXT targets...] [ETC files...] [BUNDLES names...]):
# stages an installation tree in ${CMAKE_BINARY_DIR}/stage/TREE as the container finds its
# own: bin (the program and the libraries beside it), etc (configuration, component and
# data-workspace files), ext (component and data-source libraries), locales (the compiled
# message bundles of vem_add_message_bundle, one folder each) and log. Everything is copied,
# not linked: the container loads only libraries that resolve inside its ext directory.
# Called again for the same TREE it adds to it, so each service stages its own files; the
# target stage_TREE brings the whole tree up to date and is built with ALL.
function(vem_stage_tree tree)
  cmake_parse_arguments(ARG "" "" "BIN;EXT;ETC;BUNDLES" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/stage/${tree})
  if(NOT TARGET stage_${tree})
    add_custom_target(stage_${tree} ALL)
    set_property(GLOBAL PROPERTY VEM_STAGE_${tree}_PARTS 0)
  endif()
  get_property(part GLOBAL PROPERTY VEM_STAGE_${tree}_PARTS)
  math(EXPR part "${part} + 1")
  set_property(GLOBAL PROPERTY VEM_STAGE_${tree}_PARTS ${part})
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory ${root}/bin ${root}/etc ${root}/ext ${root}/locales
    ${root}/log ${root}/.staged)
  set(depends)
  foreach(kind BIN EXT)
    string(TOLOWER ${kind} folder)
    foreach(target ${ARG_${kind}})
      list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${root}/${folder}/)
      list(APPEND depends ${target})
    endforeach()
  endforeach()
  foreach(file ${ARG_ETC})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${root}/etc/)
    list(APPEND depends ${file})
  endforeach()
  set(bundleTargets)
  foreach(bundle ${ARG_BUNDLES})
    get_property(bundleTarget GLOBAL PROPERTY VEM_BUNDLE_TARGET_${bundle})
    if(NOT bundleTarget)
      message(FATAL_ERROR "vem_stage_tree(${tree}): no message bundle ${bundle} is defined before it")
    endif()
    list(APPEND bundleTargets ${bundleTarget})
    get_property(bundleOutputs GLOBAL PROPERTY VEM_BUNDLE_OUTPUTS_${bundle})
    list(APPEND depends ${bundleOutputs})
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/messages/${bundle}
      ${root}/locales/${bundle})
  endforeach()
  # The stamp lies in the tree: a tree removed by hand is staged again.
  set(stamp ${root}/.staged/part${part})
  add_custom_command(OUTPUT ${stamp} ${commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${depends}
    COMMENT "Staging ${tree} (part ${part})")
  add_custom_target(stage_${tree}_${part} DEPENDS ${stamp})
  if(bundleTargets)
    add_dependencies(stage_${tree}_${part} ${bundleTargets})
  endif()
  add_dependencies(stage_${tree} stage_${tree}_${part})
endfunction()
