#pragma once
// A shared library opened while the program runs, for a dependency that most runs never need
// and that should cost them nothing to start.

#include <string>
#include <variant>

namespace harbrix::platform {

class SharedLibrary {
public:
    // Opens the library `name` (a soname or a path) with lazy binding, as a program linked
    // against it would get, and with its symbols kept from libraries opened later. A library
    // that cannot be opened is the loader's words (or the name, when it has none).
    static std::variant<SharedLibrary, std::string> open(const char* name);

    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    // Unloads the library unless keep_loaded() was called.
    ~SharedLibrary();

    // The address of the entry named `symbol`; nullptr when the library has none.
    [[nodiscard]] void* symbol(const char* name) const;

    // Leaves the library loaded for the rest of the process, so that entries taken from it
    // stay callable after this object is gone; the object holds no library from then on.
    void keep_loaded();

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}

    void* handle_ = nullptr;
};

}  // namespace harbrix::platform
