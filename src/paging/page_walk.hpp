#pragma once
// Whole page-numbered lists: page after page of 100 rows, each page's metadata checked before
// the next is asked for, and at most 100 pages. The walk gives back the last page, holding the
// rows of every page, so its `meta` and any other member are what the last page said.
//
//   auto list = walk_pages("company environments", "the company environments",
//       [&](std::int64_t page, std::int64_t per_page) {
//           return hosting_environment_index(client, company, page, per_page);
//       });
//
// The fetch returns an ApiResult of a page record with `meta` (currentPage, lastPage, perPage,
// total) and its rows in `items`, or in the member that `rows` names.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// The page record a fetch answers with.
template <typename Fetch>
using WalkedPage =
    std::decay_t<decltype(std::declval<Fetch&>()(std::int64_t{}, std::int64_t{}).value())>;

template <typename Fetch, typename Row>
Result<WalkedPage<Fetch>> walk_pages(std::string_view subject, const FailureMessage& call_phrase,
                                     Fetch&& fetch, std::vector<Row> WalkedPage<Fetch>::*rows) {
    std::vector<Row> collected;
    for (std::int64_t page = 1; page <= kPageWalkMaxPages; ++page) {
        auto answer = fetch(page, kPageWalkPerPage);
        if (!answer) return render_api_error(answer.error(), call_phrase);
        auto& body = answer.value();
        const auto& meta = body.meta;
        if (auto failure = check_page_meta(page, subject, meta.currentPage, meta.lastPage,
                                           meta.perPage, meta.total)) {
            return std::move(*failure);
        }
        auto& rows_of_page = body.*rows;
        collected.insert(collected.end(), std::make_move_iterator(rows_of_page.begin()),
                         std::make_move_iterator(rows_of_page.end()));
        if (meta.currentPage == meta.lastPage) {
            rows_of_page = std::move(collected);
            return std::move(body);
        }
    }
    return too_many_pages_failure(subject);
}

template <typename Fetch>
Result<WalkedPage<Fetch>> walk_pages(std::string_view subject, const FailureMessage& call_phrase,
                                     Fetch&& fetch) {
    return walk_pages(subject, call_phrase, std::forward<Fetch>(fetch), &WalkedPage<Fetch>::items);
}

}  // namespace harbrix
