#pragma once
// What the email handlers make of one call's answer: the record, or the failure sentence
// naming what was asked; and the rows of a page, which the email pages name after what they
// hold (`aliases`, `grants`, ...) while the page walk wants them as `items` beside `meta`.

#include <string_view>
#include <utility>
#include <vector>

#include "api/client/call_error.hpp"
#include "api/render_error.hpp"
#include "core/result.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::email {

template <typename Answer, typename TypedError>
Result<Answer> answer_or_failure(ApiResult<Answer, TypedError> answer, std::string_view subject) {
    if (!answer)
        return render_api_error(answer.error(), subject);
    return std::move(*answer);
}

template <typename Row>
struct PageRows {
    std::vector<Row> items;
    api::PageMetaData meta;
};

template <typename Row, typename Page, typename TypedError>
ApiResult<PageRows<Row>, TypedError> take_page_rows(ApiResult<Page, TypedError> answer,
                                                    std::vector<Row> Page::*rows) {
    if (!answer)
        return std::move(answer).error();
    Page& page = *answer;
    return PageRows<Row>{std::move(page.*rows), page.meta};
}

}  // namespace harbrix::email
