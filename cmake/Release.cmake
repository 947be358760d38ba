# Release builds: small, stripped, and the same bytes from any build folder.

# No build folder in any output (__FILE__, debug data): paths are relative
# to the source tree.
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")

# Every function and object in a section of its own, so that the linker
# drops what nothing calls; then no symbols.
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections> $<$<CONFIG:Release>:-s>)

if(WIN32)
  # The Windows programs are what users download: size beats the last per
  # cent of speed. The benchmarks run natively, at -O3.
  string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
  # The PE header and the export table get no time stamp.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
