#pragma once

// A handle of the system's (a file descriptor, a Windows HANDLE) that closes itself. `Closer`
// closes one and names the value that stands for no handle.
template <typename Handle, typename Closer>
struct OwnedHandle {
    Handle handle = Closer::invalid();

    explicit OwnedHandle(Handle opened) : handle(opened) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() {
        if (isOpen()) Closer{}(handle);
    }

    bool isOpen() const { return handle != Closer::invalid(); }
};
