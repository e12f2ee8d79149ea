/*
 * Stores a part as text, one field per line, the key before the first space and the value after
 * it. read accepts the ten keys that write emits, in any order, and skips unknown ones, so a new
 * field needs a line in both.
 */
#include "desktop/AutoplayPart.h"

#include <fstream>  // Required for: std::ifstream, std::ofstream
#include <sstream>  // Required for: std::istringstream

namespace desktop {

bool AutoplayPart::read(const std::string& file, AutoplayPart& part) {
    std::ifstream in(file);
    if (!in) {
        return false;
    }
    // Reset only once the file is open: a failed open leaves the caller's part untouched, and a
    // missing key keeps its default, such as -1 for stopAfterActions.
    part = {};
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Only the first space splits, so a value may contain spaces but no line break.
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        std::istringstream number(value);
        if (key == "continuing") {
            part.continuing = value == "1";
        } else if (key == "stopAfterActions") {
            number >> part.stopAfterActions;
        } else if (key == "actions") {
            number >> part.record.actions;
        } else if (key == "events") {
            number >> part.record.events;
        } else if (key == "gameSeconds") {
            number >> part.record.gameSeconds;
        } else if (key == "migrations") {
            number >> part.record.migrations;
        } else if (key == "grade") {
            part.record.grade = value;
        } else if (key == "expectedState") {
            part.expectedState = value;
        } else if (key == "end") {
            part.end = value;
        } else if (key == "stateAtStop") {
            part.stateAtStop = value;
        }
    }
    return true;
}

bool AutoplayPart::write(const std::string& file) const {
    std::ofstream out(file, std::ios::trunc);
    out << "continuing " << (continuing ? 1 : 0) << "\n"
        << "stopAfterActions " << stopAfterActions << "\n"
        << "actions " << record.actions << "\n"
        << "events " << record.events << "\n"
        << "gameSeconds " << record.gameSeconds << "\n"
        << "migrations " << record.migrations << "\n"
        << "grade " << record.grade << "\n"
        << "expectedState " << expectedState << "\n"
        << "end " << end << "\n"
        << "stateAtStop " << stateAtStop << "\n";
    // Flushing first brings a failed write into the stream state; a file that could not be opened
    // also returns false.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace desktop
