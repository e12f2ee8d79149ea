/*
 * Latches SIGTERM into a flag that stays raised until clear().
 */
#include "desktop/TerminationSignal.h"

#include <csignal>  // Required for: std::signal, SIGTERM, std::sig_atomic_t

namespace desktop {

namespace {

// sig_atomic_t makes the write indivisible; volatile makes each poll read it afresh.
volatile std::sig_atomic_t raised = 0;

void onTerminate(int) {
    raised = 1;
}

}  // namespace

void TerminationSignal::install() {
    std::signal(SIGTERM, onTerminate);
}

bool TerminationSignal::received() {
    return raised != 0;
}

void TerminationSignal::clear() {
    raised = 0;
}

}  // namespace desktop
