#include "output/unicode_case.hpp"

#include <unicode/ucasemap.h>

namespace harbrix {

std::string lowercase_unicode(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return std::string(text);
    std::string lowered(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length =
            ucasemap_utf8ToLower(map, lowered.data(), static_cast<int32_t>(lowered.size()), text.data(),
                                 static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lowered.resize(static_cast<std::size_t>(length));
            continue;
        }
        lowered.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        break;
    }
    ucasemap_close(map);
    if (U_FAILURE(status)) return std::string(text);
    return lowered;
}

}  // namespace harbrix
