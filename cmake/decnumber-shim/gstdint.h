/* Stand-in for GCC's generated integer header: the C99 one has everything. */
#include <stdint.h>
