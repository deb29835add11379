#include "disk.h"

#include "wide_text-win32.h"
#include "owned_handle.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace disk {
namespace {

struct HandleCloser {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OpenFile = OwnedHandle<HANDLE, HandleCloser>;

// Opening for writing creates nothing and truncates nothing; a file that is not there can be made,
// and one that another program holds is the move's to wait for.
bool canBeWritten(const std::wstring& path) {
    const OpenFile file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = GetLastError();
    return file.isOpen() || error == ERROR_FILE_NOT_FOUND || error == ERROR_SHARING_VIOLATION;
}

// Another program that has the save open (an antivirus scan, a sync client, an editor) keeps it
// from being replaced while it does; a scanner lets go within a second, so the move is tried
// again for two.
constexpr int MOVE_ATTEMPTS = 20;
constexpr DWORD MOVE_RETRY_MILLISECONDS = 100;

bool heldByAnother(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// FileRenameInfoEx, which the MinGW headers declare only for a later target than the game's.
constexpr auto RENAME_INFO_EX = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// Where the system offers it (Windows 10 from 1607, on NTFS), the new file takes the name with
// POSIX semantics, as well-kept runtimes replace files: a reader that shares deletion (most
// scanners and sync clients) then keeps the old file open without holding up the save. The
// two names are in one folder, so the new one goes by its bare name. The handle has the right
// to rename and no other: its data was flushed on the handle that wrote it, and a flush here
// would fail (FlushFileBuffers needs GENERIC_WRITE) after the rename had succeeded, so the
// rename's own answer is the save's.
bool renameWithPosixSemantics(const std::wstring& temporary, const std::wstring& target) {
    const OpenFile file(CreateFileW(temporary.c_str(), DELETE | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) return false;
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring_view name = std::wstring_view(target).substr(slash == std::wstring::npos ? 0 : slash + 1);
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, name.data(), nameBytes);
    return SetFileInformationByHandle(file.handle, RENAME_INFO_EX, rename, static_cast<DWORD>(buffer.size())) != 0;
}

// The write-through move is on disk when it returns, and keeps the old file out of the way until
// the new one has its name.
bool moveOver(const std::wstring& temporary, const std::wstring& target) {
    for (int attempt = 0; attempt < MOVE_ATTEMPTS; ++attempt) {
        if (renameWithPosixSemantics(temporary, target)) return true;
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        if (!heldByAnother(GetLastError())) return false;
        Sleep(MOVE_RETRY_MILLISECONDS);
    }
    return false;
}

bool writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A name beside the file that nobody else has: CREATE_NEW fails on any file or link already
// there, and the process number and a counter make the next name differ.
std::wstring createTemporary(const std::wstring& path, OpenFile& into) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = path + wideText(TEMPORARY_MARK) +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount64()) + L"-" +
                                  std::to_wstring(++counter) + L".tmp";
        into.handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (into.isOpen()) return name;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

// The pattern of createTemporary's names: the file's name, the mark, numbers parted by dashes,
// ".tmp".
bool isTemporaryOf(std::wstring_view entry, std::wstring_view file) {
    constexpr std::wstring_view suffix = L".tmp";
    const std::wstring mark = wideText(TEMPORARY_MARK);
    if (entry.size() <= file.size() + mark.size() + suffix.size() || !entry.starts_with(file) ||
        !entry.substr(file.size()).starts_with(mark) || !entry.ends_with(suffix)) {
        return false;
    }
    const std::wstring_view numbers =
        entry.substr(file.size() + mark.size(), entry.size() - file.size() - mark.size() - suffix.size());
    return numbers.find_first_not_of(L"0123456789-") == std::wstring_view::npos;
}

// Removes the temporary files that saves cut short by a kill or a crash left beside `path`. One
// that a running save is writing is open without sharing, so it cannot be deleted, and stays.
void removeAbandonedTemporaries(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    const std::wstring_view base = std::wstring_view(path).substr(folder.size());
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path + wideText(TEMPORARY_MARK) + L"*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (isTemporaryOf(found.cFileName, base)) DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The Saved Games known folder, made if the player has deleted it; empty when there is none.
std::wstring savedGamesFolder() {
    PWSTR known = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_SavedGames, KF_FLAG_CREATE, nullptr, &known);
    std::wstring folder = SUCCEEDED(result) ? known : L"";
    CoTaskMemFree(known);
    return folder;
}

}  // namespace

// The known folder is the player's own, its permissions Windows' to keep.
SavesFolder enterSavesFolder() {
    const SavesFolder cannot{.fault = SavesFolderFault::CannotBeMade, .path = {}};
    const std::wstring savedGames = savedGamesFolder();
    if (savedGames.empty()) return cannot;
    const std::wstring folder = savedGames + L"\\Talven";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return cannot;
    return SetCurrentDirectoryW(folder.c_str()) != 0 ? SavesFolder{} : cannot;
}

bool replaceFile(const char* path, std::string_view bytes) {
    const std::wstring target = wideText(path);
    // A replace succeeds even over a read-only file, so ask first whether it could be opened for
    // writing: a save the player has made read-only stays as it is.
    if (!canBeWritten(target)) return false;
    removeAbandonedTemporaries(target);

    std::wstring temporary;
    bool filled = false;
    {
        OpenFile file(INVALID_HANDLE_VALUE);
        temporary = createTemporary(target, file);
        if (temporary.empty()) return false;
        filled = writeAll(file.handle, bytes) && FlushFileBuffers(file.handle);
    }
    if (filled && moveOver(temporary, target)) return true;
    DeleteFileW(temporary.c_str());
    return false;
}

std::optional<std::string> readRegularFile(const char* path, std::size_t limit) {
    const OpenFile file(CreateFileW(wideText(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    // Folders do not open without backup semantics; devices and pipes are no disk files.
    if (!file.isOpen() || GetFileType(file.handle) != FILE_TYPE_DISK) return std::nullopt;
    std::string bytes(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
        DWORD received = 0;
        if (!ReadFile(file.handle, bytes.data() + filled, static_cast<DWORD>(limit - filled),
                      &received, nullptr) ||
            received == 0) {
            break;
        }
        filled += received;
    }
    bytes.resize(filled);
    return bytes;
}

const gb18030::Tables& codecTables() { return gb18030::builtInTables(); }

}  // namespace disk
