#pragma once
// Whole page-numbered lists: page after page of 100 rows, each page's metadata checked before
// the next is asked for, and at most 100 pages.
//
//   auto rows = walk_pages("company environments", "the company environments",
//       [&](std::int64_t page, std::int64_t per_page) {
//           return hosting_environment_index(client, company, page, per_page);
//       });
//
// The fetch returns an ApiResult of a page record with `items` and `meta` (currentPage,
// lastPage, perPage, total).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/render_error.hpp"
#include "core/result.hpp"

namespace harbrix {

inline constexpr std::int64_t kPageWalkPerPage = 100;
inline constexpr std::int64_t kPageWalkMaxPages = 100;

// The number of pages `total` rows fill at `per_page` a page; nothing for a negative total or
// a page size below 1.
std::optional<std::uint64_t> count_pages(std::int64_t total, std::int64_t per_page);

// The failure of a page whose metadata cannot be followed, or nothing when it can.
std::optional<CommandFailure> check_page_meta(std::int64_t requested_page, std::string_view subject,
                                              std::int64_t current_page, std::int64_t last_page,
                                              std::int64_t per_page, std::int64_t total);

CommandFailure too_many_pages_failure(std::string_view subject);

template <typename Fetch>
auto walk_pages(std::string_view subject, std::string_view call_phrase, Fetch&& fetch)
    -> Result<std::vector<
        typename std::decay_t<decltype(fetch(std::int64_t{}, std::int64_t{}).value().items)>::value_type>> {
    using Rows = std::decay_t<decltype(fetch(std::int64_t{}, std::int64_t{}).value().items)>;
    Rows rows;
    for (std::int64_t page = 1; page <= kPageWalkMaxPages; ++page) {
        auto answer = fetch(page, kPageWalkPerPage);
        if (!answer) return render_api_error(answer.error(), call_phrase);
        auto& body = answer.value();
        const auto& meta = body.meta;
        if (auto failure = check_page_meta(page, subject, meta.currentPage, meta.lastPage,
                                           meta.perPage, meta.total)) {
            return std::move(*failure);
        }
        rows.insert(rows.end(), std::make_move_iterator(body.items.begin()),
                    std::make_move_iterator(body.items.end()));
        if (meta.currentPage == meta.lastPage) return rows;
    }
    return too_many_pages_failure(subject);
}

}  // namespace harbrix
