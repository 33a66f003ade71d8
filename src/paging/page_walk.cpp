/*
 * Tests whether a page's metadata agrees with the request and with its own row count, so that
 * walk_pages stops at the first contradiction, and words the failures.
 */
#include "paging/page_walk.hpp"

#include <fmt/format.h>

namespace harbrix {

std::optional<std::uint64_t> count_pages(std::int64_t total, std::int64_t per_page) {
    if (total < 0 || per_page <= 0) return std::nullopt;
    // An empty list still has one page, so page 1 of 1 with no rows passes.
    if (total == 0) return 1;
    // Rounds up without a sum that could overflow: 200 rows at 100 give 199 / 100 + 1 = 2, and 201
    // give 3.
    return static_cast<std::uint64_t>((total - 1) / per_page + 1);
}

std::optional<CommandFailure> check_page_meta(std::int64_t requested_page, std::string_view subject,
                                              std::int64_t current_page, std::int64_t last_page,
                                              std::int64_t per_page, std::int64_t total) {
    auto pages = count_pages(total, per_page);
    // The count uses the page size the API reports, which may differ from the one asked for.
    bool followable = current_page > 0 && current_page == requested_page &&
                      current_page <= last_page && last_page >= 0 && pages.has_value() &&
                      *pages == static_cast<std::uint64_t>(last_page);
    if (followable) return std::nullopt;
    return make_unusable_failure(failure_format(
        "the API answered page {} of {} with page {} of {} ({} row(s), {} per page), which "
        "cannot be followed",
        requested_page, subject, current_page, last_page, total, per_page));
}

CommandFailure too_many_pages_failure(std::string_view subject) {
    return make_unusable_failure(
        failure_format("the API reported more than {} pages of {}", kPageWalkMaxPages, subject));
}

}  // namespace harbrix
