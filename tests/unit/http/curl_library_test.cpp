// libcurl is opened when the first request needs it; a system without it (or with something
// else under its name) gets a failure that says so, not a crash at start or at the first call.

#include "http/curl_library.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace harbrix::http::detail {
namespace curl_library_test {
namespace {

TEST(CurlLibrary, ALibraryThatCannotServeIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string failure;
    };
    const Case cases[] = {
        {"libcurl-absent.so.4",
         "libcurl could not be loaded: libcurl-absent.so.4: cannot open shared object file: No such "
         "file or directory"},
        // Loads, but is not libcurl.
        {"libz.so.1", "libcurl could not be loaded: libz.so.1 has no curl_global_init"},
    };
    for (const Case& c : cases) {
        auto opened = open_curl_library(c.name);
        ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << c.name;
        EXPECT_EQ(std::get<std::string>(opened), c.failure);
    }
}

TEST(CurlLibrary, TheSystemLibraryIsOpenedOnceWithEveryEntry) {
    const CurlLibrary* library = curl_library();
    ASSERT_NE(library, nullptr) << curl_library_failure();
    EXPECT_EQ(curl_library(), library);
    EXPECT_EQ(curl_library_failure(), "");
    for (const void* entry : {reinterpret_cast<const void*>(library->global_init),
                              reinterpret_cast<const void*>(library->easy_setopt),
                              reinterpret_cast<const void*>(library->url_set),
                              reinterpret_cast<const void*>(library->free)}) {
        EXPECT_NE(entry, nullptr);
    }
    EXPECT_STREQ(library->easy_strerror(CURLE_OK), "No error");
}

}  // namespace
}  // namespace curl_library_test
}  // namespace harbrix::http::detail
