/*
 * Appends each fault to one list and writes it out in that order, without sorting or dropping
 * repeats.
 */
#include "tools/veyrun-lint/Diagnostics.h"

namespace Veyrun::lint {

void Diagnostics::add(const std::string& file, int line, const std::string& message) {
    entries_.push_back({file, line, message});
}

void Diagnostics::print(std::ostream& out) const {
    for (const Diagnostic& entry : entries_) {
        out << entry.file << ':' << entry.line << ": " << entry.message << '\n';
    }
}

}  // namespace Veyrun::lint
