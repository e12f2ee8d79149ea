// Collects the faults found by the checkers and prints them as "file:line: message".
//
//   Diagnostics report;
//   report.add("stories/a.xml", 12, "camp \"x\" names unknown area \"y\"");
//   report.print(std::cout);   // one line per fault, in the order found
//   return report.empty() ? 0 : 1;
#pragma once

#include <ostream>  // Required for: std::ostream
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace Veyrun::lint {

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;
};

// Owns its list of diagnostics; checkers get it by reference and only append.
class Diagnostics {
public:
    void add(const std::string& file, int line, const std::string& message);
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Diagnostic>& entries() const { return entries_; }
    void print(std::ostream& out) const;

private:
    std::vector<Diagnostic> entries_;
};

}  // namespace Veyrun::lint
