#include "tools/veyrun-sim/SimOptions.h"

#include <cstdlib>  // Required for: std::strtol, std::strtoul

namespace Veyrun::Sim {

namespace {

bool readNumber(const std::string& text, long least, long& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && value >= least;
}

}  // namespace

const char* usage() {
    return "usage: veyrun-sim --assets DIR --story ID [--story ID ...] [--games N] [--seed S]\n"
           "                  [--policy random|greedy] [--max-actions M]\n";
}

std::optional<SimOptions> parseOptions(const std::vector<std::string>& arguments,
                                       std::string& error) {
    SimOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        long number = 0;
        if (name == "--assets") {
            options.assets = value;
        } else if (name == "--story") {
            options.stories.push_back(value);
        } else if (name == "--games" && readNumber(value, 1, number) && number <= 10000000) {
            options.games = static_cast<int>(number);
        } else if (name == "--seed" && readNumber(value, 0, number) && number <= 0xffffffffL) {
            options.seed = static_cast<uint32_t>(number);
        } else if (name == "--max-actions" && readNumber(value, 1, number) && number <= 100000000) {
            options.maxActions = static_cast<int>(number);
        } else if (name == "--policy" && (value == "random" || value == "greedy")) {
            options.policy = value == "random" ? Policy::Random : Policy::Greedy;
        } else {
            error = "bad option " + name + " " + value;
            return std::nullopt;
        }
    }
    if (options.assets.empty() || options.stories.empty()) {
        error = "--assets and --story are required";
        return std::nullopt;
    }
    return options;
}

}  // namespace Veyrun::Sim
