#pragma once
// The raw reading of an upload's answer (staged sources, site imports, archive detection, the
// mailbox sync commit), for the upload door `client::call_with_form`: path arguments keep ":"
// and "@", any 2xx answer is read as the operation's record, and failures name "POST" and the
// full URL and carry no request id. The body is bounded like every other (DESIGN's 8 MiB), an
// error body read only in part. The caller gives its time limit; redirects are never followed.
//
//   auto staged = client::call_with_form<HostingWordpressImportStore, RawUploadReading>(
//       client, {company, environment, workload}, form, client::whole_exchange_limit(900s));

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame_form.hpp"
#include "core/result.hpp"
#include "json/read_record.hpp"

namespace harbrix {

struct MultipartAnswer {
    std::string url;
    std::uint16_t status = 0;
    std::string body;
};

// A 2xx answer with its body, or the failure as the raw uploads word it.
Result<MultipartAnswer> raw_upload_answer(client::FormExchange exchange);

// The failure of a 2xx body that is not the expected record; `reason` is the reader's.
CommandFailure unreadable_multipart_answer(const MultipartAnswer& answer, std::string_view reason);

struct RawUploadReading {
    static constexpr SegmentBytes kept = SegmentBytes::UnreservedColonAt;
    static constexpr std::size_t error_keep = 8192;
    template <class Op>
    using Result = harbrix::Result<typename Op::Answer>;

    template <class Op>
    static Result<Op> read(client::FormExchange exchange) {
        HARBRIX_TRY(MultipartAnswer answer, raw_upload_answer(std::move(exchange)));
        auto record = json::parse_json_body<typename Op::Answer>(answer.body);
        if (!record) return unreadable_multipart_answer(answer, record.failure().message);
        return record;
    }
};

}  // namespace harbrix
