// A map of counts: an id of the catalogue (resource, tool, animal) to a 32-bit signed count,
// ordered by id in ascending byte order.
#pragma once

#include <map>     // Required for: std::map
#include <string>  // Required for: std::string

namespace Veyrun {

using Counts = std::map<std::string, int>;

}  // namespace Veyrun
