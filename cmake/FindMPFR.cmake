# Finds GNU MPFR and defines the imported target MPFR::MPFR.
#
# MPFR_INCLUDE_DIR and MPFR_LIBRARY may be given to pick one build. An MPFR built on GMP's
# mini-gmp (a static library with mini-gmp inside, as for the cross builds) needs
# MPFR_USE_MINI_GMP=ON, with GMP's mini-gmp.h and MPFR's mpfr-mini-gmp.h beside mpfr.h.
option(MPFR_USE_MINI_GMP "The MPFR found is built on GMP's mini-gmp" OFF)

find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_LIBRARY NAMES mpfr)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR REQUIRED_VARS MPFR_LIBRARY MPFR_INCLUDE_DIR)

if(MPFR_FOUND AND NOT TARGET MPFR::MPFR)
    add_library(MPFR::MPFR UNKNOWN IMPORTED GLOBAL)
    set_target_properties(MPFR::MPFR PROPERTIES
        IMPORTED_LOCATION "${MPFR_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}")
    if(MPFR_USE_MINI_GMP)
        set_property(TARGET MPFR::MPFR PROPERTY INTERFACE_COMPILE_DEFINITIONS MPFR_USE_MINI_GMP)
    endif()
endif()
mark_as_advanced(MPFR_INCLUDE_DIR MPFR_LIBRARY)
