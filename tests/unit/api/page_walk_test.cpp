/*
 * Exercises walk_pages, which asks a callback for one page after another and joins the rows, and
 * count_pages, which turns a row total and a page size into a number of pages. The callbacks take
 * the place of the API: some describe their list consistently, others give metadata that
 * contradicts itself or a failed call. Pages are numbered from 1. Some callbacks also note each
 * page number they are asked for, so a case can check the requests made as well as the rows
 * returned.
 */
#include "paging/page_walk.hpp"

#include <gtest/gtest.h>

namespace harbrix {
namespace page_walk_test {
namespace {

struct Meta {
    std::int64_t currentPage, lastPage, perPage, total;
};
struct Page {
    std::vector<int> items;
    Meta meta;
};

// A list of `total` rows served `per_page` at a time, honestly described.
auto honest_list(std::int64_t total, std::vector<std::int64_t>* asked) {
    return [total, asked](std::int64_t page, std::int64_t per_page) -> ApiResult<Page> {
        asked->push_back(page);
        EXPECT_EQ(per_page, 100);
        // Division that rounds up: 250 rows give (250 - 1) / 100 + 1 = 3 pages. An empty list is
        // still described as page 1 of 1.
        std::int64_t last = total == 0 ? 1 : (total - 1) / per_page + 1;
        Page answer{{}, {page, last, per_page, total}};
        // Each row's value is its position in the whole list, so page 3 of 250 rows holds 200 to
        // 249; std::min cuts the last page short.
        for (std::int64_t i = (page - 1) * per_page; i < std::min(total, page * per_page); ++i) {
            answer.items.push_back(static_cast<int>(i));
        }
        return answer;
    };
}

TEST(PageWalk, CountPages) {
    EXPECT_EQ(count_pages(1, 100), 1u);
    EXPECT_EQ(count_pages(100, 100), 1u);
    EXPECT_EQ(count_pages(101, 100), 2u);
    // No rows still make one page, whereas a page size of zero or a negative argument gives no
    // count at all.
    EXPECT_EQ(count_pages(0, 100), 1u);
    EXPECT_EQ(count_pages(0, 0), std::nullopt);
    EXPECT_EQ(count_pages(-1, 100), std::nullopt);
    EXPECT_EQ(count_pages(5, -1), std::nullopt);
}

TEST(PageWalk, CollectsEveryRowInOrderUpToAHundredPages) {
    // An empty list, a list with a half-full last page, and exactly the hundred full pages that
    // are still allowed.
    for (std::int64_t total : {0, 250, 10000}) {
        std::vector<std::int64_t> asked;
        auto rows = walk_pages("things", "the things", honest_list(total, &asked));
        ASSERT_TRUE(rows) << rows.failure().message;
        ASSERT_EQ(rows->items.size(), static_cast<std::size_t>(total));
        // An empty vector has no back() to read.
        if (total > 0) {
            EXPECT_EQ(rows->items.back(), total - 1);
        }
        // 250 rows take (250 + 99) / 100 = 3 requests; the max accounts for the one request an
        // empty list still costs.
        EXPECT_EQ(asked.size(), static_cast<std::size_t>(std::max<std::int64_t>(1, (total + 99) / 100)));
    }
}

// The page given back is the last one, so its metadata and its other members are what the last
// page said, and the rows of every page stand in the member the walk was told to collect.
TEST(PageWalk, GivesBackTheLastPageWithTheRowsOfEveryPage) {
    // The rows are in `things` instead of `items`, so the walk is handed a pointer to that member.
    struct Tagged {
        std::vector<int> things;
        Meta meta;
        std::string note;
    };
    std::vector<std::int64_t> asked;
    auto list = walk_pages(
        "things", "the things",
        [&](std::int64_t page, std::int64_t) -> ApiResult<Tagged> {
            asked.push_back(page);
            // Two rows a page do not add up to the reported 250, yet the walk succeeds: it follows
            // the page numbers in the metadata and does not hold the collected rows against the
            // total.
            return Tagged{{static_cast<int>(page) * 10, static_cast<int>(page) * 10 + 1},
                          {page, 3, 100, 250},
                          "page " + std::to_string(page)};
        },
        &Tagged::things);
    ASSERT_TRUE(list) << list.failure().message;
    EXPECT_EQ(list->things, (std::vector<int>{10, 11, 20, 21, 30, 31}));
    EXPECT_EQ(list->meta.currentPage, 3);
    EXPECT_EQ(list->meta.total, 250);
    EXPECT_EQ(list->note, "page 3");
    EXPECT_EQ(asked, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST(PageWalk, AHundredAndFirstPageIsRefusedAfterTheHundredth) {
    std::vector<std::int64_t> asked;
    // 10001 rows make 101 pages. Page 1 already reports that, but the refusal comes only once a
    // hundred requests have been made, and the rows gathered by then are not returned.
    auto rows = walk_pages("things", "the things", honest_list(10001, &asked));
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.failure().message, "the API reported more than 100 pages of things");
    EXPECT_EQ(rows.failure().exit_kind, ExitKind::Unusable);
    EXPECT_EQ(asked.size(), 100u);
}

TEST(PageWalk, MetadataThatCannotBeFollowed) {
    struct Case {
        std::int64_t requested;
        Meta meta;
        std::string message;
    };
    // The page answered must be the page asked for, the page size positive, the total not
    // negative, and the last page the one that total and page size give. 250 rows at 100 per page
    // make 3 pages, so both 2 and 4 are refused; 0 rows make 1 page, so 0 is refused too.
    const Case cases[] = {
        {1, {1, 0, 100, 0}, "the API answered page 1 of things with page 1 of 0 (0 row(s), 100 per page), which cannot be followed"},
        {1, {1, 2, 100, 250}, "the API answered page 1 of things with page 1 of 2 (250 row(s), 100 per page), which cannot be followed"},
        {1, {1, 4, 100, 250}, "the API answered page 1 of things with page 1 of 4 (250 row(s), 100 per page), which cannot be followed"},
        {1, {1, 1, 0, 5}, "the API answered page 1 of things with page 1 of 1 (5 row(s), 0 per page), which cannot be followed"},
        {1, {1, 1, 100, -1}, "the API answered page 1 of things with page 1 of 1 (-1 row(s), 100 per page), which cannot be followed"},
        {1, {0, 1, 100, 1}, "the API answered page 1 of things with page 0 of 1 (1 row(s), 100 per page), which cannot be followed"},
        {2, {1, 3, 100, 250}, "the API answered page 2 of things with page 1 of 3 (250 row(s), 100 per page), which cannot be followed"},
    };
    for (const Case& c : cases) {
        auto rows = walk_pages("things", "the things", [&](std::int64_t page, std::int64_t) -> ApiResult<Page> {
            // Pages before the one under test get consistent metadata, which lets the walk reach
            // page 2 for the last case.
            if (page < c.requested) return Page{{1}, {page, 3, 100, 250}};
            return Page{{}, c.meta};
        });
        ASSERT_FALSE(rows);
        EXPECT_EQ(rows.failure().message, c.message);
    }
}

TEST(PageWalk, AFailedCallEndsTheWalkWithTheCallsPhrase) {
    auto rows = walk_pages("things", "the things", [](std::int64_t, std::int64_t) -> ApiResult<Page> {
        // The detail "refused" does not show up in the message, which is built from the walk's
        // second argument.
        return ApiCallError<>{NoAnswer{NoAnswerCause::SendFailed, "refused"}, std::nullopt};
    });
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.failure().message, "the API could not be reached for the things");
}

}  // namespace
}  // namespace page_walk_test
}  // namespace harbrix
