# Adds every folder directly below the current source folder that has its own CMakeLists.txt,
# in name order, so a new group of tests or benchmarks needs no edit here.
function(add_each_subfolder)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT entries)
    foreach(entry IN LISTS entries)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt")
            add_subdirectory(${entry})
        endif()
    endforeach()
endfunction()
