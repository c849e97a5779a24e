# Arb, the ball arithmetic of the function layer, as the imported target
# Arb::arb. Debian 12 ships it apart as libflint-arb-dev (arb.h in the
# include root, library flint-arb over FLINT 2.9); from FLINT 3 on it is part
# of FLINT (flint/arb.h, library flint). Both are accepted: the headers of
# either are included as <arb.h>, their folder on the include path.

find_path(ARB_INCLUDE_DIR arb.h PATH_SUFFIXES flint)
find_library(FLINT_LIBRARY flint)
find_library(ARB_LIBRARY flint-arb)
if(NOT ARB_INCLUDE_DIR OR NOT FLINT_LIBRARY)
  message(FATAL_ERROR "Arb not found: install Debian's libflint-arb-dev, or FLINT 3 "
    "(./run.sh and ./test.sh do that).")
endif()

add_library(Arb::arb INTERFACE IMPORTED)
set_target_properties(Arb::arb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARB_INCLUDE_DIR}")
if(ARB_LIBRARY AND NOT ARB_INCLUDE_DIR MATCHES "/flint$")
  target_link_libraries(Arb::arb INTERFACE "${ARB_LIBRARY}")
endif()
target_link_libraries(Arb::arb INTERFACE "${FLINT_LIBRARY}" Multiprecision::mpfr)
