#pragma once
// Inside the transport only: the system's libcurl, opened on first use. Most runs of the
// program send nothing (help, version, completions, the reference, refusals made before any
// request), and loading libcurl with the dozens of libraries it brings costs those runs more
// than all their own work; so the transport reaches libcurl only through this table, filled
// once by the first request or URL that needs it.

#include <curl/curl.h>

#include <string>
#include <variant>

namespace harbrix::http::detail {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_strerror) url_strerror = nullptr;
    decltype(&::curl_free) free = nullptr;
};

// Opens the named shared library and resolves every entry of the table, or says why it could
// not: "libcurl could not be loaded: <the loader's words>". The library stays loaded.
std::variant<CurlLibrary, std::string> open_curl_library(const char* name);

// The system's libcurl (the soname the program was built against), opened and initialised
// once per process; nullptr when it cannot be, and then curl_library_failure() says why.
const CurlLibrary* curl_library();
const std::string& curl_library_failure();

}  // namespace harbrix::http::detail
