/*
 * Retries writes that a signal interrupts or a full descriptor refuses, so a false result means
 * another failure, perhaps after some bytes went out.
 */
#include "descriptors.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::posix {

void awaitReady(int descriptor, short events) {
    pollfd ready{descriptor, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    // Runs once, at the first call; SIGXFSZ's default action would kill the process.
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
        // A write may take only part: 4 of 10 bytes leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace platform::posix
