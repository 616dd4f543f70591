# Writes the software centre's description from its template. The homepage and the folder that
# serves the screenshots (docs/screenshots/ as published) are build settings; while one is empty
# its entry is left out, so the description never names an address that does not exist.
#
# Included by desktop/CMakeLists.txt, or run on its own:
#   cmake -DPP_METAINFO_TEMPLATE=<in> -DPP_METAINFO_OUTPUT=<out> [-DPP_HOMEPAGE=<url>]
#         [-DPP_SCREENSHOT_BASE=<url ending in />] -P desktop/metainfo.cmake
file(READ "${PP_METAINFO_TEMPLATE}" metainfo)
if("${PP_HOMEPAGE}" STREQUAL "")
    string(REGEX REPLACE "  <url type=\"homepage\">[^<]*</url>\n" "" metainfo "${metainfo}")
endif()
if("${PP_SCREENSHOT_BASE}" STREQUAL "")
    string(REGEX REPLACE "  <screenshots>.*</screenshots>\n" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT "${PP_METAINFO_OUTPUT}" CONTENT "${metainfo}" @ONLY)
