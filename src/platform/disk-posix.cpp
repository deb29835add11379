#include "disk.h"

#include "owned_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace disk {
namespace {

struct DescriptorCloser {
    static int invalid() { return -1; }
    void operator()(int descriptor) const { ::close(descriptor); }
};
using OpenFile = OwnedHandle<int, DescriptorCloser>;

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A file-size limit must make the write fail, not end the game.
void ignoreFileSizeSignal() {
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

// The mode the file at `path` has, or the ordinary mode of a new file when there is none. Its
// owner may always read and write it, so the game can load what it saved (Emscripten's file
// system, for one, reports a umask that would leave a new file without any permission).
mode_t modeForReplacing(const char* path) {
    struct stat old {};
    if (::stat(path, &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// The folder's entry for the new name is on disk too, not only the file's bytes.
bool syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const OpenFile directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return directory.isOpen() && ::fsync(directory.handle) == 0;
}

// The new file's bytes and mode, on disk before it takes the old one's name.
bool fillTemporary(int descriptor, std::string_view bytes, mode_t mode) {
    return ::fchmod(descriptor, mode) == 0 && writeAll(descriptor, bytes) &&
           ::fsync(descriptor) == 0;
}

}  // namespace

bool replaceFile(const char* path, std::string_view bytes) {
    // A rename replaces even a read-only file, so ask first whether it could be opened for
    // writing: a save the player has made read-only stays as it is.
    if (::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0 && errno != ENOENT) return false;
    ignoreFileSizeSignal();
    const mode_t mode = modeForReplacing(path);

    // Beside the file, on the same file system, so that the rename is atomic. mkstemp makes a
    // name nobody else has and creates it exclusively, so no link planted there is followed.
    std::string temporary = std::string(path) + ".XXXXXX";
    bool filled = false;
    {
        const OpenFile file(::mkstemp(temporary.data()));
        if (!file.isOpen()) return false;
        filled = fillTemporary(file.handle, bytes, mode);
    }
    if (filled && ::rename(temporary.c_str(), path) == 0) return syncFolderOf(path);
    ::unlink(temporary.c_str());
    return false;
}

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    // Without blocking, so that a pipe planted in the file's place cannot stall the game.
    const OpenFile file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t received = ::read(file.handle, bytes.data() + filled, limit - filled);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) break;
        filled += static_cast<std::size_t>(received);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace disk
