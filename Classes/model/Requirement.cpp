/*
 * Keeps a condition's data and compares counts: for value 3, holding 4 passes unless exact is set.
 */
#include "Classes/model/Requirement.h"

namespace Veyrun {

Requirement::Requirement(const std::string& type, const std::string& option, int value, bool exact)
    : type_(type), option_(option), value_(value), exact_(exact) {}

bool Requirement::holdsEnough(int held) const {
    return exact_ ? held == value_ : held >= value_;
}

}  // namespace Veyrun
