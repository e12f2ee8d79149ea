// Small text helpers shared by the game's classes.
//
//   std::string key = "stats_" + toString<int>(3);   // "stats_3"
#pragma once

#include <sstream>  // Required for: std::ostringstream
#include <string>   // Required for: std::string

namespace Veyrun {

// The decimal text of a value through a string stream: "-12", "0", "7", no padding.
template <typename T>
std::string toString(const T& value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

}  // namespace Veyrun
