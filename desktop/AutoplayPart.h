// One part of a restarted autoplayed game, as a parent process hands it to a child and the child
// hands back what came of it: a small text file of "key value" lines in the data folder.
//
//   AutoplayPart part;
//   part.stopAfterActions = 12;
//   part.write(file);              // the parent, before it starts the child
//   AutoplayPart::read(file, part);  // the child; then it plays, sets `end` and writes it back
//
// Ownership: plain values.
#pragma once

#include <string>  // Required for: the file's name and its values

#include "desktop/Autoplayer.h"

namespace desktop {

struct AutoplayPart {
    // The child continues the saved game instead of starting a new one.
    bool continuing = false;
    int stopAfterActions = -1;
    AutoplayRecord record;
    // Continuing: the state the stopped game had.
    std::string expectedState;
    // Written by the child: "finished", "stopped" or "failed", and the state at a stop.
    std::string end;
    std::string stateAtStop;

    static bool read(const std::string& file, AutoplayPart& part);
    bool write(const std::string& file) const;
};

}  // namespace desktop
