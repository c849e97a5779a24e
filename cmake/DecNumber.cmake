# Builds decNumber as a static library from its sources: either a tree given
# with -DDECNUMBER_SOURCE_DIR, or the copy inside the GCC source tarball that
# Debian's gcc-12-source package installs. Only the decNumber and context
# files are extracted, once, into the build tree.

set(DECNUMBER_SOURCE_DIR "" CACHE PATH "An unpacked decNumber source tree")
set(DECNUMBER_GCC_TARBALL "" CACHE FILEPATH
    "The GCC source tarball that carries decNumber; looked for in /usr/src/gcc-12 if empty")

# The GCC source tarball of gcc-12-source, the newest if there are several.
# Its point release changes with Debian's updates, so it is looked for
# rather than named.
function(find_gcc_tarball result)
  file(GLOB tarballs /usr/src/gcc-12/gcc-12.*.tar.xz)
  if(NOT tarballs)
    message(FATAL_ERROR
      "decNumber sources not found: no /usr/src/gcc-12/gcc-12.*.tar.xz. "
      "Install the Debian package gcc-12-source (apt-get install gcc-12-source), "
      "pass -DDECNUMBER_GCC_TARBALL=<file> naming a GCC source tarball, "
      "or -DDECNUMBER_SOURCE_DIR=<dir> pointing at an unpacked decNumber source tree.")
  endif()
  list(SORT tarballs COMPARE NATURAL ORDER DESCENDING)
  list(GET tarballs 0 newest)
  set(${result} "${newest}" PARENT_SCOPE)
endfunction()

set(_decnumber_required decNumber.c decNumber.h decNumberLocal.h decContext.c decContext.h)
# GCC's copy splits a few declarations into headers of its own.
set(_decnumber_optional
    decNumberSymbols.h decContextSymbols.h dconfig.h decDPDSymbols.h decCommonSymbols.h)
set(_decnumber_dir "${CMAKE_BINARY_DIR}/decnumber-src")

if(DECNUMBER_SOURCE_DIR)
  set(_origin "${DECNUMBER_SOURCE_DIR}")
elseif(NOT EXISTS "${_decnumber_dir}/decNumber.c")
  set(_tarball "${DECNUMBER_GCC_TARBALL}")
  if(NOT _tarball)
    find_gcc_tarball(_tarball)
  elseif(NOT EXISTS "${_tarball}")
    message(FATAL_ERROR "DECNUMBER_GCC_TARBALL names ${_tarball}, which does not exist")
  endif()
  get_filename_component(_tarball_name "${_tarball}" NAME)
  string(REGEX REPLACE "(-dfsg)?\\.tar\\.xz$" "" _gcc_top "${_tarball_name}")
  set(_members "")
  foreach(_file IN LISTS _decnumber_required _decnumber_optional)
    list(APPEND _members "${_gcc_top}/libdecnumber/${_file}")
  endforeach()
  set(_unpack_dir "${CMAKE_BINARY_DIR}/decnumber-unpack")
  file(REMOVE_RECURSE "${_unpack_dir}")
  file(MAKE_DIRECTORY "${_unpack_dir}")
  message(STATUS "Extracting decNumber from ${_tarball}")
  execute_process(
    COMMAND tar -xJf "${_tarball}" ${_members}
    WORKING_DIRECTORY "${_unpack_dir}"
    RESULT_VARIABLE _tar_result
    ERROR_VARIABLE _tar_error)
  if(NOT _tar_result EQUAL 0)
    message(FATAL_ERROR "Could not extract decNumber from ${_tarball}: ${_tar_error}")
  endif()
  set(_origin "${_unpack_dir}/${_gcc_top}/libdecnumber")
endif()

# Copy the sources into the build tree. decNumber.h fixes the unit size
# outright; let it honour the value given on the command line instead.
if(DEFINED _origin)
  foreach(_file IN LISTS _decnumber_required)
    if(NOT EXISTS "${_origin}/${_file}")
      message(FATAL_ERROR "${_origin} holds no ${_file}: not a decNumber source tree")
    endif()
  endforeach()
  file(MAKE_DIRECTORY "${_decnumber_dir}")
  foreach(_file IN LISTS _decnumber_required _decnumber_optional)
    if(EXISTS "${_origin}/${_file}")
      file(READ "${_origin}/${_file}" _text)
      string(REGEX REPLACE "#define DECDPUN ([0-9]+)"
             "#if !defined(DECDPUN)\n#define DECDPUN \\1\n#endif" _text "${_text}")
      file(WRITE "${_decnumber_dir}/${_file}" "${_text}")
    endif()
  endforeach()
  if(DEFINED _unpack_dir)
    file(REMOVE_RECURSE "${_unpack_dir}")
  endif()
endif()

add_library(decnumber STATIC
    "${_decnumber_dir}/decNumber.c"
    "${_decnumber_dir}/decContext.c")
target_include_directories(decnumber SYSTEM PUBLIC
    "${_decnumber_dir}"
    "${CMAKE_CURRENT_LIST_DIR}/decnumber-shim")
# The digit count and unit size shape the decNumber struct, so every user of
# the header must see the same values. Nine digits per unit with 64-bit
# arithmetic makes a 136-digit division about seven times faster than the
# default of three. DECBUFFER sizes the library's on-stack work areas so that
# full-length operations need no heap.
target_compile_definitions(decnumber PUBLIC DECNUMDIGITS=136 DECDPUN=9)
target_compile_definitions(decnumber PRIVATE DECBUFFER=280)
# The library relies on signed arithmetic wrapping; -fwrapv makes that defined.
target_compile_options(decnumber PRIVATE -w -fwrapv)
set_target_properties(decnumber PROPERTIES POSITION_INDEPENDENT_CODE ON)
if(ORVANE_SANITIZE)
  # decNumber is written for wrapping integers (it shifts bits into the sign
  # and lets long exponents wrap before it checks them) and works on numbers
  # longer than their declared digit array, so only the address sanitizer
  # watches it; our own code keeps both.
  target_compile_options(decnumber PRIVATE -fno-sanitize=undefined)
endif()
