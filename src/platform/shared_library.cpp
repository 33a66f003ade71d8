/*
 * Owns one dlopen handle, with null for none, so that a moved-from object closes nothing.
 */
#include "platform/shared_library.hpp"

#include <dlfcn.h>

#include <utility>

namespace harbrix::platform {

std::variant<SharedLibrary, std::string> SharedLibrary::open(const char* name) {
    void* handle = ::dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        return std::string(why != nullptr ? why : name);
    }
    return SharedLibrary(handle);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    // A self-move would otherwise close the library and keep its dead handle.
    if (this != &other) {
        if (handle_ != nullptr) ::dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

// glibc takes a null handle as RTLD_DEFAULT and would search the whole program.
void* SharedLibrary::symbol(const char* name) const { return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr; }

// The loader's reference is never dropped; symbol() gives nullptr from here on, so look entries up
// first.
void SharedLibrary::keep_loaded() { handle_ = nullptr; }

}  // namespace harbrix::platform
