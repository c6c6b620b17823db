# Writes the page (cmake -P): IN the template, OUT the page, DIR the built
# page, whose index.wasm and index.data sizes the loading bar counts against
# when the server sends them compressed.
foreach(var IN ITEMS IN OUT DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PageHtml.cmake needs -D${var}=")
  endif()
endforeach()
file(SIZE ${DIR}/index.wasm CC_WASM_BYTES)
file(SIZE ${DIR}/index.data CC_DATA_BYTES)
configure_file(${IN} ${OUT} @ONLY)
