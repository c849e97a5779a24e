# MPFR and MPC, from Debian's libmpfr-dev and libmpc-dev, as imported targets.
# Neither ships a CMake package, so their headers and libraries are looked up.

foreach(_library IN ITEMS gmp mpfr mpc)
  string(TOUPPER ${_library} _name)
  find_path(${_name}_INCLUDE_DIR ${_library}.h)
  find_library(${_name}_LIBRARY ${_library})
  if(NOT ${_name}_INCLUDE_DIR OR NOT ${_name}_LIBRARY)
    message(FATAL_ERROR "${_library} not found: install Debian's lib${_library}-dev "
      "(./run.sh and ./test.sh do that).")
  endif()
  add_library(Multiprecision::${_library} UNKNOWN IMPORTED)
  set_target_properties(Multiprecision::${_library} PROPERTIES
    IMPORTED_LOCATION "${${_name}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${${_name}_INCLUDE_DIR}")
endforeach()
set_property(TARGET Multiprecision::mpfr PROPERTY INTERFACE_LINK_LIBRARIES Multiprecision::gmp)
set_property(TARGET Multiprecision::mpc PROPERTY INTERFACE_LINK_LIBRARIES Multiprecision::mpfr)
