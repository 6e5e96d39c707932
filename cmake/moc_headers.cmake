# Makes the meta-object code of the headers of `target` that declare a Q_OBJECT class. Each
# header's source includes its "moc_NAME.cpp" at its end, so the code compiles in that source's
# unit; the generated files are made here and never compiled on their own. They are made by a
# target of their own, which the library waits for: the library itself then makes nothing, and
# the libraries that link with it need not wait for it before they compile.
function(kvt_moc_headers target)
  qt_wrap_cpp(generated ${ARGN} OPTIONS --no-notes)
  add_custom_target(${target}_moc DEPENDS ${generated})
  add_dependencies(${target} ${target}_moc)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
