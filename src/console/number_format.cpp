#include "console/number_format.h"

#include <cmath>
#include <cstdio>

namespace matka {

// Placeholder: whole numbers only.
std::string format_number(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%.0f ", value < 0 ? "-" : " ", std::fabs(static_cast<double>(value)));
    return buffer;
}

}  // namespace matka
