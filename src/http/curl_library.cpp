#include "http/curl_library.hpp"

#include <string>

#include "platform/io.hpp"
#include "platform/shared_library.hpp"

namespace harbrix::http::detail {
namespace {

// Debian's libcurl4 package; the only soname this program is built and tested against.
constexpr const char* kSystemLibrary = "libcurl.so.4";

struct Loaded {
    std::variant<CurlLibrary, std::string> library;
};

template <typename Function>
bool resolve(const platform::SharedLibrary& library, const char* symbol, Function& into, std::string& missing) {
    void* address = library.symbol(symbol);
    if (address == nullptr) {
        if (missing.empty()) missing = symbol;
        return false;
    }
    into = reinterpret_cast<Function>(address);
    return true;
}

std::string system_library() {
#ifdef HARBRIX_CURL_LIBRARY_TEST_SEAM
    // The test build lets a test name a library that is not there, as on a system without libcurl.
    // The library is loaded once for the whole process, before any command's context reaches
    // here, so the seam is read from the process's own environment.
    if (auto seam = platform::ProcessEnvironment{}.get("HARBRIX_TEST_CURL_LIBRARY")) return std::move(*seam);
#endif
    return kSystemLibrary;
}

const Loaded& loaded() {
    static const Loaded once = [] {
        Loaded result{open_curl_library(system_library().c_str())};
        if (auto* library = std::get_if<CurlLibrary>(&result.library)) {
            // At the first request or URL, which comes before the program starts a thread
            // that sends anything.
            library->global_init(CURL_GLOBAL_DEFAULT);
        }
        return result;
    }();
    return once;
}

}  // namespace

std::variant<CurlLibrary, std::string> open_curl_library(const char* name) {
    // Lazy binding, as a program linked against libcurl gets: resolving every symbol of libcurl
    // and its dozens of libraries at once costs more than a whole request. The entries we call
    // are resolved below, so a library without one is still refused here.
    auto opened = platform::SharedLibrary::open(name);
    if (auto* why = std::get_if<std::string>(&opened)) return "libcurl could not be loaded: " + *why;
    auto& handle = std::get<platform::SharedLibrary>(opened);
    CurlLibrary library;
    std::string missing;
    resolve(handle, "curl_global_init", library.global_init, missing);
    resolve(handle, "curl_easy_init", library.easy_init, missing);
    resolve(handle, "curl_easy_cleanup", library.easy_cleanup, missing);
    resolve(handle, "curl_easy_reset", library.easy_reset, missing);
    resolve(handle, "curl_easy_setopt", library.easy_setopt, missing);
    resolve(handle, "curl_easy_perform", library.easy_perform, missing);
    resolve(handle, "curl_easy_getinfo", library.easy_getinfo, missing);
    resolve(handle, "curl_easy_strerror", library.easy_strerror, missing);
    resolve(handle, "curl_multi_init", library.multi_init, missing);
    resolve(handle, "curl_multi_cleanup", library.multi_cleanup, missing);
    resolve(handle, "curl_multi_add_handle", library.multi_add_handle, missing);
    resolve(handle, "curl_multi_remove_handle", library.multi_remove_handle, missing);
    resolve(handle, "curl_multi_perform", library.multi_perform, missing);
    resolve(handle, "curl_multi_poll", library.multi_poll, missing);
    resolve(handle, "curl_multi_info_read", library.multi_info_read, missing);
    resolve(handle, "curl_slist_append", library.slist_append, missing);
    resolve(handle, "curl_slist_free_all", library.slist_free_all, missing);
    resolve(handle, "curl_url", library.url, missing);
    resolve(handle, "curl_url_cleanup", library.url_cleanup, missing);
    resolve(handle, "curl_url_get", library.url_get, missing);
    resolve(handle, "curl_url_set", library.url_set, missing);
    resolve(handle, "curl_url_strerror", library.url_strerror, missing);
    resolve(handle, "curl_free", library.free, missing);
    if (!missing.empty()) return "libcurl could not be loaded: " + std::string(name) + " has no " + missing;
    handle.keep_loaded();
    return library;
}

const CurlLibrary* curl_library() { return std::get_if<CurlLibrary>(&loaded().library); }

const std::string& curl_library_failure() {
    static const std::string kNone;
    const auto* failure = std::get_if<std::string>(&loaded().library);
    return failure != nullptr ? *failure : kNone;
}

}  // namespace harbrix::http::detail
