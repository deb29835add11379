// Ctrl-Z and every ending signal give the terminal back first; a continued or resized game draws
// its screen anew at its next write or wait.
#include "posix_console.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::posix {
namespace {

// Every signal whose default ends the process and that a program may catch, crashes included:
// the terminal is given back, then the signal does what it would have done. (A closed pipe is a
// failed write instead: SIGPIPE is ignored.)
constexpr int ENDING_SIGNALS[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGSYS,
    // Linux's own; macOS has none of them.
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Not restarted: an interrupted read or pause learns of a stop or a resize and redraws the screen.
void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signalNumber, &action, nullptr);
}

extern "C" void giveTerminalBackAndEnd(int signalNumber) {
    giveTerminalBack(true);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);  // delivered, by default, as soon as the handler returns
}

// Ctrl-Z: the shell gets its terminal as it was, and the game stops.
extern "C" void stopWithTerminalGivenBack(int) {
    const int savedErrno = errno;
    giveTerminalBack(false);
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    // Not std::signal, which would make the next stop restart the read instead of ending it.
    setHandler(SIGTSTP, stopWithTerminalGivenBack);
    errno = savedErrno;
}

// Continued, in the foreground (`fg`) or the background (`bg`): the read or pause it interrupts
// takes the terminal back once the game is in the foreground again.
extern "C" void redrawWhenContinued(int) { noteContinued(); }

// A resized window may have cut the screen short; it is drawn again at the new size.
extern "C" void redrawWhenResized(int) { noteResized(); }

// A signal that was ignored when the game started (nohup, trap '' INT) stays ignored.
void installHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction found {};
    if (sigaction(signalNumber, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) return;
    setHandler(signalNumber, handler);
}

}  // namespace

void installSignalHandlers() {
    for (const int signalNumber : ENDING_SIGNALS) {
        installHandler(signalNumber, giveTerminalBackAndEnd);
    }
    installHandler(SIGTSTP, stopWithTerminalGivenBack);
    installHandler(SIGCONT, redrawWhenContinued);
    if (session().outputIsTerminal) installHandler(SIGWINCH, redrawWhenResized);
}

}  // namespace platform::posix
