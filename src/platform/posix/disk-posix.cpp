#include "disk.h"

#include "descriptors.h"
#include "owned_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace disk {
namespace {

struct DescriptorCloser {
    static int invalid() { return -1; }
    void operator()(int descriptor) const { ::close(descriptor); }
};
using OpenFile = OwnedHandle<int, DescriptorCloser>;

// The mode the file at `path` has, or the ordinary mode of a new file when there is none. Its
// owner may always read and write it, so the game can load what it saved, whatever umask it
// was started with. A link at `path` is one the save replaces rather than follows, so the file
// behind it lends nothing: its mode may be another user's choice.
mode_t modeForReplacing(const char* path) {
    struct stat old {};
    if (::lstat(path, &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// The folder that holds `path`, open so that its entry for the new name can be flushed to disk.
OpenFile openFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return OpenFile(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// A file system that cannot flush a folder at all (EINVAL) offers no more than its rename.
bool flushFolder(int descriptor) { return ::fsync(descriptor) == 0 || errno == EINVAL; }

// The new file's bytes and mode, on disk before it takes the old one's name.
bool fillTemporary(int descriptor, std::string_view bytes, mode_t mode) {
    return ::fchmod(descriptor, mode) == 0 && platform::posix::writeAllTo(descriptor, bytes) &&
           ::fsync(descriptor) == 0;
}

// Whether the file open at `descriptor` is still the one called `name`.
bool stillNamed(const std::string& name, int descriptor) {
    struct stat named {};
    struct stat opened {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(descriptor, &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// mkstemp's six letters or digits, after the file's name and the mark.
constexpr std::string_view UNIQUE_PART = "XXXXXX";

bool isTemporaryOf(std::string_view entry, std::string_view file) {
    if (entry.size() != file.size() + TEMPORARY_MARK.size() + UNIQUE_PART.size() ||
        !entry.starts_with(file) || !entry.substr(file.size()).starts_with(TEMPORARY_MARK)) {
        return false;
    }
    const std::string_view unique = entry.substr(entry.size() - UNIQUE_PART.size());
    return std::all_of(unique.begin(), unique.end(), [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) != 0;
    });
}

// Where a file system keeps no locks (NFS without its lock daemon, say), a save goes on without
// one; no save there removes another's temporary file either, since none can be seen as
// abandoned.
bool locksUnavailable(int error) {
    // ENOTSUP is EOPNOTSUPP on Linux, but not everywhere.
    const int unavailable[] = {ENOLCK, ENOTSUP, EOPNOTSUPP, EINVAL};
    return std::find(std::begin(unavailable), std::end(unavailable), error) != std::end(unavailable);
}

// A new temporary file beside `path`, on the same file system so that the rename is atomic, and
// locked for as long as it is open: the lock tells a later save that a save is writing it.
// mkstemp makes a name nobody else has and creates it exclusively, so no link planted there is
// followed. Tried again if another save's clean-up took the name before the lock was held (the
// name is then no longer this save's to remove).
int createLockedTemporary(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = path + std::string(TEMPORARY_MARK) + std::string(UNIQUE_PART);
        const int descriptor = ::mkstemp(name.data());
        if (descriptor < 0) return -1;
        const bool locked = ::flock(descriptor, LOCK_EX) == 0;
        if (!locked && locksUnavailable(errno)) return descriptor;
        if (locked && stillNamed(name, descriptor)) return descriptor;
        if (!locked) ::unlink(name.c_str());
        ::close(descriptor);
    }
    return -1;
}

// What the symbolic link at `link`, of this status, points to; nothing when it cannot be read.
std::optional<std::string> linkTarget(const std::string& link, const struct stat& status) {
    std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int MOST_LINKS_FOLLOWED = 40;

// The file that `path` names once the player's own symbolic links are followed, so that a save
// linked into another folder (a synced one, say) is replaced there and the link stays. A link
// that someone else made is replaced, not followed, as the kernel's protected_symlinks would
// have it, so nobody who can write to the folder can aim a save at the player's files. A link
// that points nowhere yet names the file the save is to create; a chain too long is replaced.
std::string fileBehindLinks(const char* path) {
    std::string file(path);
    for (int hop = 0; hop < MOST_LINKS_FOLLOWED; ++hop) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return file;
        if (status.st_uid != ::geteuid()) return file;
        const std::optional<std::string> target = linkTarget(file, status);
        if (!target) return path;
        const std::size_t slash = file.rfind('/');
        file = target->front() == '/' || slash == std::string::npos ? *target : file.substr(0, slash + 1) + *target;
    }
    return path;
}

// The names of a path's parts, last first, to be taken from the back.
void pushParts(std::string_view path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// The absolute `folder` with each symbolic link on its way resolved, part by part, as long as
// every one is the player's or the system's (root's, as /home is on some systems); `anothers`
// says when one belongs to someone else. Nothing when a part is missing or the chain too long.
std::optional<std::string> pathWithoutLinks(const std::string& folder, bool& anothers) {
    std::vector<std::string> pending;
    pushParts(folder, pending);
    std::string resolved;  // empty for the root
    int hops = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            resolved.erase(std::min(resolved.rfind('/'), resolved.size()));
            continue;
        }
        const std::string next = resolved + "/" + part;
        struct stat status {};
        if (::lstat(next.c_str(), &status) != 0) return std::nullopt;
        if (!S_ISLNK(status.st_mode)) {
            resolved = next;
            continue;
        }
        anothers = status.st_uid != ::geteuid() && status.st_uid != 0;
        const std::optional<std::string> target = linkTarget(next, status);
        if (anothers || !target || ++hops > MOST_LINKS_FOLLOWED) return std::nullopt;
        if (target->front() == '/') resolved.clear();
        pushParts(*target, pending);
    }
    return resolved.empty() ? "/" : resolved;
}

// Removes the temporary files that saves cut short by a kill or a crash left beside `path`: those
// of its pattern that no save holds locked.
void removeAbandonedTemporaries(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.empty() ? "." : folder.c_str()),
                                                      ::closedir);
    if (!entries) return;
    const std::string_view base = std::string_view(file).substr(folder.size());
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!isTemporaryOf(entry->d_name, base)) continue;
        const std::string name = folder + entry->d_name;
        const OpenFile left(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (left.isOpen() && ::flock(left.handle, LOCK_EX | LOCK_NB) == 0 && stillNamed(name, left.handle)) {
            ::unlink(name.c_str());
        }
    }
}

// Where the player's data goes by the XDG base directories; empty without an absolute home.
std::string savesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/talven";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.local/share/talven";
}

// Makes `folder` and each missing parent, readable by the player alone as the base directories
// ask of the folders they make. Each new one is flushed into its parent at once: a save the game
// calls made must not vanish with its folder at a power cut.
bool makeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) == 0) {
            if (!flushFolder(openFolderOf(part).handle)) return false;
        } else if (errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// Whether the current folder, the one the game has just entered, is the player's to save in.
SavesFolderFault faultOfCurrentFolder() {
    struct stat status {};
    if (::stat(".", &status) != 0) return SavesFolderFault::CannotBeMade;
    if (status.st_uid != ::geteuid()) return SavesFolderFault::OwnedByAnother;
    if (::faccessat(AT_FDCWD, ".", W_OK | X_OK, AT_EACCESS) != 0) return SavesFolderFault::NotWritable;
    return SavesFolderFault::None;
}

// Enters the folder at `path`, which has no link on its way: what is checked after is the
// folder the game is in, whatever is renamed meanwhile.
SavesFolderFault enterFolder(const std::string& path) {
    const OpenFile before(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!before.isOpen() || ::chdir(path.c_str()) != 0) return SavesFolderFault::CannotBeMade;
    const SavesFolderFault fault = faultOfCurrentFolder();
    if (fault != SavesFolderFault::None && ::fchdir(before.handle) != 0) return SavesFolderFault::CannotBeMade;
    return fault;
}

}  // namespace

SavesFolder enterSavesFolder() {
    SavesFolder folder{.fault = SavesFolderFault::CannotBeMade, .path = savesFolder()};
    if (folder.path.empty() || !makeFolders(folder.path)) return folder;
    bool anothersLink = false;
    const std::optional<std::string> withoutLinks = pathWithoutLinks(folder.path, anothersLink);
    if (anothersLink) {
        folder.fault = SavesFolderFault::BehindAnothersLink;
    } else if (withoutLinks) {
        folder.fault = enterFolder(*withoutLinks);
    }
    return folder;
}

bool replaceFile(const char* path, std::string_view bytes) {
    const std::string target = fileBehindLinks(path);
    // A rename replaces even a read-only file, so ask first whether it could be opened for
    // writing: a save the player has made read-only stays as it is. A link in a loop or a chain
    // too long reaches no file, and is replaced like one that points nowhere.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT && errno != ELOOP) {
        return false;
    }
    removeAbandonedTemporaries(target);
    const mode_t mode = modeForReplacing(target.c_str());

    // Held open, and so locked, until it has the file's name or is gone.
    std::string temporary;
    const OpenFile file(createLockedTemporary(target, temporary));
    if (!file.isOpen()) return false;
    // Everything else that can fail is tried before the rename. The new name is on the disk only
    // once the folder is flushed: until then a power cut may undo it, so a save whose folder
    // cannot be flushed is not one the game can call made.
    const OpenFile folder = openFolderOf(target);
    if (folder.isOpen() && fillTemporary(file.handle, bytes, mode) &&
        ::rename(temporary.c_str(), target.c_str()) == 0) {
        return flushFolder(folder.handle);
    }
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

const gb18030::Tables& codecTables() { return gb18030::builtInTables(); }

}  // namespace disk
