// SIGTERM as a way of leaving the game: on a desktop, a session ending or a process manager
// stops the game this way, and the game must be saved as when a phone sends it to the
// background. The handler only raises a flag (all a signal handler may safely do); the frame
// loops look at it and leave through the launcher.
//
//   TerminationSignal::install();
//   while (window->pollEvents() && !TerminationSignal::received()) { ... }
//   launcher.applicationDidEnterBackground();
//
// Ownership: one process-wide flag.
#pragma once

namespace desktop {

class TerminationSignal {
public:
    // The exit status of a process that left on SIGTERM (128 + the signal's number).
    static constexpr int kExitStatus = 143;

    static void install();
    static bool received();
    // Tests lower the flag again.
    static void clear();
};

}  // namespace desktop
