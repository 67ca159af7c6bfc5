# The module's own sources, compiled once per build into one library
# target: the shipped DLL links it on Windows, the tests, the scenario
# runner and the benchmarks natively, each with the build's runtime rules.
add_library(vantrel_module OBJECT
    nav/Matrix3.cpp
    nav/HeadBearing.cpp
    display/DecimalEntry.cpp
    display/TextLine.cpp
    display/FormatWithPrefix.cpp
    display/ReadoutDegrees.cpp
    display/PlotTurn.cpp
    display/RoseGeometry.cpp
    display/MarkerGeometry.cpp
    display/DrawRose.cpp
    display/DrawMarker.cpp
    display/DrawReadouts.cpp
    display/VantrelMFD.cpp
    module/Module.cpp)
target_include_directories(vantrel_module PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vantrel_module PRIVATE vantrel_warnings vantrel_arithmetic
                                            vantrel_runtime_free)

# Arithmetic: the bearing's matrix loads follow right after the host's
# stores of the same matrices, and paired 16-byte loads across two 8-byte
# stores stall the processor.  Pairing only packs the same operations side
# by side, so leaving it out changes no result.
set_source_files_properties(nav/HeadBearing.cpp nav/Matrix3.cpp
    TARGET_DIRECTORY vantrel_module PROPERTIES COMPILE_OPTIONS -fno-slp-vectorize)
