/*
 * Both public functions pass their ICU mapper to one helper, which opens a case map for that call,
 * converts into a buffer that may grow once, and closes the map. When ICU reports a failure, the
 * caller gets a copy of its input, not an error.
 */
#include "output/unicode_case.hpp"

#include <unicode/ucasemap.h>

namespace harbrix {

namespace output_unicode_case {
namespace {

using CaseMapping = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// The text mapped by `mapping` in the root locale, or unchanged when ICU refuses it.
std::string mapped_case(std::string_view text, CaseMapping mapping) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return std::string(text);
    std::string mapped(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        // ICU functions return at once when the status already holds a failure, so the first try's
        // overflow must be cleared.
        status = U_ZERO_ERROR;
        const int32_t length = mapping(map, mapped.data(), static_cast<int32_t>(mapped.size()), text.data(),
                                       static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // On overflow ICU returns the full length needed, so the second try has room for all
            // of it.
            mapped.resize(static_cast<std::size_t>(length));
            continue;
        }
        mapped.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        break;
    }
    ucasemap_close(map);
    if (U_FAILURE(status)) return std::string(text);
    return mapped;
}

}  // namespace
}  // namespace output_unicode_case

std::string lowercase_unicode(std::string_view text) {
    using namespace output_unicode_case;
    return mapped_case(text, ucasemap_utf8ToLower);
}

std::string uppercase_unicode(std::string_view text) {
    using namespace output_unicode_case;
    return mapped_case(text, ucasemap_utf8ToUpper);
}

}  // namespace harbrix
