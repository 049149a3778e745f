# Writes the page's service worker with the list of the page's files and a
# version drawn from their contents, so that any change to any of them makes
# a new version. Run with -DWEB_DIR=... -DTEMPLATE=... -DFILES=a;b;...
set(_hashes "")
set(_list "")
foreach(_file IN LISTS FILES)
    file(SHA256 ${WEB_DIR}/${_file} _hash)
    string(APPEND _hashes "${_file} ${_hash}\n")
    string(APPEND _list "\"${_file}\", ")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 SELVANTO_WEB_VERSION)
string(REGEX REPLACE ", $" "" SELVANTO_WEB_FILES "${_list}")
configure_file(${TEMPLATE} ${WEB_DIR}/service_worker.js @ONLY)
