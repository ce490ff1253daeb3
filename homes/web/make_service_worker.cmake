# Writes the site's service worker for the files of one build: each file with the
# SHA-256 of its content, and the cache named for a hash of them all.
#   cmake -DSITE_DIR=DIR -DTEMPLATE=FILE -DFILES="a;b;..." -P make_service_worker.cmake
# writes DIR/service-worker.js.
foreach(variable SITE_DIR TEMPLATE FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_service_worker.cmake needs -D${variable}")
  endif()
endforeach()

set(entries "")
set(build_hashes "")
list(SORT FILES)
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${file} hash)
  list(APPEND entries "\n  '${file}': '${hash}'")
  string(APPEND build_hashes "${file} ${hash}\n")
endforeach()
list(JOIN entries "," QUARN_SITE_FILES)
set(QUARN_SITE_FILES "{${QUARN_SITE_FILES}\n}")
string(SHA256 build_hash "${build_hashes}")
string(SUBSTRING ${build_hash} 0 16 QUARN_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/service-worker.js @ONLY)
