// The browser shell's entry: start the game in the page's canvas. main returns at once; the
// browser then calls the shell's frame for as long as the page stays open (web/WebShell.h).
#include "web/WebShell.h"

int main() {
    return web::WebShell::start().isRunning() ? 0 : 1;
}
