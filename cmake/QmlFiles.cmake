# orvane_add_qml(<file>...) adds QML files of the calling folder to the one QML module, orvane_ui.
#
# Qt 6.4's qt_target_qml_sources() gives the files it compiles a build rule only in the first folder that
# called it; in any later folder the compiled files would have no rule at all. A small target in the calling
# folder that depends on them supplies the rule.
function(orvane_add_qml)
    qt_target_qml_sources(orvane_ui QML_FILES ${ARGN})
    set(compiled)
    foreach(file IN LISTS ARGN)
        string(REGEX REPLACE "\\.(qml|js|mjs)$" "_\\1" name "${file}")
        list(APPEND compiled "${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/orvane_ui_${name}.cpp")
    endforeach()
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(MAKE_C_IDENTIFIER "orvane_ui_qml_${folder}" folder_target)
    # A folder may add its files in more than one call.
    while(TARGET ${folder_target})
        string(APPEND folder_target "_more")
    endwhile()
    add_custom_target(${folder_target} DEPENDS ${compiled})
    add_dependencies(orvane_ui ${folder_target})
endfunction()
