#pragma once

#include <cfloat>
#include <limits>

// Every real of a drawing run is an 80-bit extended real: a 64-bit
// significand and a 15-bit exponent, each operation rounded to that format.
// Pictures depend on the last bit of the orbit arithmetic, so a platform whose
// long double is anything else must not build at all rather than draw
// different pictures.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64
                  && std::numeric_limits<Extended>::max_exponent == 16384,
              "Selvanto needs long double to be the 80-bit x87 extended format "
              "(x86 or x86-64 with GCC or Clang).");
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 2,
              "extended arithmetic must round each operation to extended precision");
