// What the game learns of its descriptors and its terminal once, before it first touches them.
#include "posix_console.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform::posix {
namespace {

// Read by the signal handlers too, which are installed once it is set.
Session facts;
bool started = false;

// A terminal of another session (as under `setsid`) is not the game's to change: its modes, its
// screen and its jobs belong to whoever runs there.
bool isControllingTerminal(int descriptor) {
    return isatty(descriptor) == 1 && tcgetsid(descriptor) == getsid(0);
}

}  // namespace

bool startSession() {
    if (started) return false;
    started = true;
    // A write to a closed pipe then fails, as any failed output does, and the game ends with 1.
    std::signal(SIGPIPE, SIG_IGN);
    facts.inputIsTerminal = isControllingTerminal(STDIN_FILENO);
    facts.outputIsTerminal = isControllingTerminal(STDOUT_FILENO);
    // A dumb terminal (an editor's shell buffer, a plain log) gets plain text only.
    const char* terminalType = std::getenv("TERM");
    facts.escapesAllowed = terminalType == nullptr || std::strcmp(terminalType, "dumb") != 0;
    if (!facts.inputIsTerminal && !facts.outputIsTerminal) return false;
    facts.terminalDescriptor = facts.inputIsTerminal ? STDIN_FILENO : STDOUT_FILENO;
    return true;
}

const Session& session() { return facts; }

void presentPlainTextOnly() {
    facts.escapesAllowed = false;
    facts.forScreenReader = true;
}

}  // namespace platform::posix
