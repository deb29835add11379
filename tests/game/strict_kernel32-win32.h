#pragma once
// A layer in front of kernel32 for the save's calls, compiled into a test build of the Windows
// game (talven_strict.exe) ahead of disk-win32.cpp: under Wine it behaves as Microsoft documents
// Windows to behave where Wine is lenient or lacking.
//
// - FlushFileBuffers needs a handle opened with GENERIC_WRITE (or FILE_WRITE_DATA): otherwise
//   ERROR_ACCESS_DENIED.
// - SetFileInformationByHandle with FileRenameInfo or FileRenameInfoEx needs DELETE access and
//   renames as Windows 10 from 1607 does on NTFS (the target replaced, with POSIX semantics, when
//   asked), which Wine 8 refuses with ERROR_INVALID_PARAMETER; with TALVEN_STRICT_RENAME=refused
//   it is refused as Windows before 1607 and FAT refuse it.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace strict_kernel32 {

struct Opened {
    DWORD access = 0;
    std::wstring path;
};

inline std::map<HANDLE, Opened>& opened() {
    static std::map<HANDLE, Opened> handles;
    return handles;
}

inline HANDLE createFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD creation,
                         DWORD flags, HANDLE templateFile) {
    const HANDLE handle = ::CreateFileW(path, access, share, security, creation, flags, templateFile);
    if (handle != INVALID_HANDLE_VALUE) opened()[handle] = {access, path};
    return handle;
}

inline BOOL closeHandle(HANDLE handle) {
    opened().erase(handle);
    return ::CloseHandle(handle);
}

inline bool grants(HANDLE handle, DWORD rights) {
    const auto found = opened().find(handle);
    return found != opened().end() && (found->second.access & rights) != 0;
}

inline BOOL flushFileBuffers(HANDLE handle) {
    if (!grants(handle, GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA | GENERIC_ALL)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ::FlushFileBuffers(handle);
}

constexpr int RENAME_INFO = 3;
constexpr int RENAME_INFO_EX = 22;

// The rename as Windows performs it: the new name in the file's own folder, replacing the file
// there when the flags ask for it.
inline BOOL renameAsWindowsDoes(HANDLE handle, const FILE_RENAME_INFO& rename, bool replace) {
    if (!grants(handle, DELETE | GENERIC_ALL)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    Opened& file = opened()[handle];
    const std::size_t slash = file.path.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : file.path.substr(0, slash + 1);
    const std::wstring target = folder + std::wstring(rename.FileName, rename.FileNameLength / sizeof(wchar_t));
    if (!::MoveFileExW(file.path.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) return FALSE;
    file.path = target;
    return TRUE;
}

inline BOOL setFileInformationByHandle(HANDLE handle, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information,
                                       DWORD size) {
    const int number = static_cast<int>(kind);
    if (number != RENAME_INFO && number != RENAME_INFO_EX) {
        return ::SetFileInformationByHandle(handle, kind, information, size);
    }
    const char* setting = std::getenv("TALVEN_STRICT_RENAME");
    if (number == RENAME_INFO_EX && setting != nullptr && std::strcmp(setting, "refused") == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto& rename = *static_cast<const FILE_RENAME_INFO*>(information);
    // FileRenameInfoEx carries flags where FileRenameInfo has its ReplaceIfExists byte.
    const DWORD flags = number == RENAME_INFO_EX ? rename.Flags : (rename.ReplaceIfExists ? 1U : 0U);
    return renameAsWindowsDoes(handle, rename, (flags & FILE_RENAME_FLAG_REPLACE_IF_EXISTS) != 0);
}

}  // namespace strict_kernel32

#define CreateFileW strict_kernel32::createFile
#define CloseHandle strict_kernel32::closeHandle
#define FlushFileBuffers strict_kernel32::flushFileBuffers
#define SetFileInformationByHandle strict_kernel32::setFileInformationByHandle
