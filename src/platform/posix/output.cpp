// Output is collected and written once before each wait. What has been written since the last
// clear is kept too, to draw the screen again when the game is resumed after a stop.
#include "posix_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform::posix {

bool outputLost = false;

namespace {

std::string pendingOutput;
std::string screenSinceClear;
// A screen that never clears (the shop) stops being kept past a bound.
bool screenKept = true;
constexpr std::size_t SCREEN_KEPT_BYTES = std::size_t{256} * 1024;

}  // namespace

void awaitReady(int descriptor, short events) {
    pollfd ready{descriptor, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    // Under a file-size limit, output to a file that reaches it must fail, not end the game.
    static const bool fileSizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)fileSizeSignalIgnored;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            awaitReady(descriptor, POLLOUT);
            continue;
        }
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void writeBytes(std::string_view bytes) {
    if (!outputLost && !writeAllTo(STDOUT_FILENO, bytes)) outputLost = true;
}

void queueOutput(std::string_view bytes) {
    pendingOutput += bytes;
    if (!screenKept || !outputIsTerminal) return;
    screenSinceClear += bytes;
    if (screenSinceClear.size() > SCREEN_KEPT_BYTES) {
        screenKept = false;
        screenSinceClear.clear();
    }
}

void startNewScreen() {
    screenSinceClear.clear();
    screenKept = true;
}

const std::string* keptScreen() {
    return screenKept && outputIsTerminal ? &screenSinceClear : nullptr;
}

void redrawScreen(std::string before) {
    if (keptScreen() != nullptr) {
        before += screenSinceClear;
        before += lineBeingEdited;
        pendingOutput.clear();
    }
    pendingOutput.insert(0, before);
}

void flushOutput() {
    holdTerminal();
    if (pendingOutput.empty()) return;
    writeBytes(pendingOutput);
    pendingOutput.clear();
}

}  // namespace platform::posix
