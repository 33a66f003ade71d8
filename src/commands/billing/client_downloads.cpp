// `billing client invoice download` and `billing client credit-note-download`: one of the
// company's own documents saved as a PDF. A POST asks for a grant, and a GET of the grant
// returns the document. The grant is used once, at once, as one encoded path segment; it never
// reaches the output or a failure text. Neither request is a write, so --dry-run and --confirm
// change nothing here.

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/bearer.hpp"
#include "api/client/frame.hpp"
#include "api/operations/billing_client.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/client.hpp"
#include "commands/billing/document_save.hpp"
#include "commands/billing/prologue.hpp"

namespace harbrix {
namespace billing_client_downloads {
namespace {

using namespace std::chrono_literals;

// What sets the twins apart besides their grant operation.
struct DocumentKind {
    Layout grant_phrase;
    std::string_view document_path;  // `billing.documents.file` or `billing.credit-note-documents.file`
    Layout document_phrase;
};

constexpr DocumentKind kInvoicePdf{"the invoice download", "/c/{company}/billing/documents/{grant}",
                                   "the invoice document"};
constexpr DocumentKind kCreditNotePdf{"the credit-note download", "/c/{company}/billing/credit-note-documents/{grant}",
                                      "the credit-note document"};

// The document streams to disk within the API's usual 8 MiB, and only a 200 answer is one. A
// stalled transfer ends it; a steady one is never cut off by a clock on the whole exchange.
http::DownloadLimits document_limits(const ApiClient& client) {
    return http::DownloadLimits{.stream = {.connect = 30s, .stall_time = 30s, .stall_bytes = 1},
                                .max_bytes = client.body_limit,
                                .only_status = 200};
}

// The transfer's failures in the words of every API call, naming the document.
CommandFailure document_transfer_failure(const http::DownloadFailure& failure, const Text& phrase) {
    switch (failure.kind) {
        case http::DownloadError::Refused:
            return render_api_error(NoAnswer{NoAnswerCause::RefusedLocally, failure.detail}, phrase);
        case http::DownloadError::EndedEarly:
            return render_api_error(NoAnswer{NoAnswerCause::ReadFailed, failure.detail}, phrase);
        case http::DownloadError::TooLarge:
        case http::DownloadError::CounterOverflow:
            return render_api_error(NoAnswer{NoAnswerCause::BodyTooLarge, {}}, phrase);
        case http::DownloadError::Status: {
            Answered answer;
            answer.status = failure.answer->status;
            answer.headers = failure.answer->headers;
            if (answer.status >= 200 && answer.status <= 299) {
                answer.decode_error =
                    fmt::format("unexpected successful status {}; generated return type selects `200`", answer.status);
            }
            return render_api_error(answer, phrase);
        }
        case http::DownloadError::NoAnswer:
        case http::DownloadError::WriteFailed:
            break;
    }
    return render_api_error(NoAnswer{NoAnswerCause::SendFailed, {}}, phrase);
}

template <typename GrantOperation>
Status download_document(platform::Context& context, const GlobalOptions& globals, const DocumentKind& kind,
                         const std::string& uuid_text, const std::string& out) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", std::optional<std::string>(uuid_text)));
    auto grant = client::call<GrantOperation>(open.client, {open.company, uuid});
    if (!grant) return render_api_error(grant.error(), kind.grant_phrase);

    const std::string_view path_args[] = {open.company, grant->grant};
    auto url = client::fill_path(open.client, kind.document_path, path_args);
    if (auto* refused = std::get_if<NoAnswer>(&url)) return render_api_error(*refused, kind.document_phrase);
    http::Request request{.method = "GET", .url = std::move(std::get<std::string>(url))};
    add_bearer_header(request.headers, open.client);
    request.headers.emplace_back("accept", "application/pdf");
    HARBRIX_TRY(std::uint64_t bytes,
                billing::save_download_to_new_file(out, request, document_limits(open.client),
                                                   [&](const http::DownloadFailure& failure) {
                                                       return document_transfer_failure(failure, kind.document_phrase);
                                                   }));
    return billing::print_saved_document(context, globals, out, bytes);
}

}  // namespace
}  // namespace billing_client_downloads

Status run_billing_client_invoice_download(platform::Context& context, const GlobalOptions& globals,
                                           const billing_client_args::invoice::Download& args) {
    using namespace billing_client_downloads;
    return download_document<operations::CompanyBillingInvoiceDownload>(context, globals, kInvoicePdf, args.uuid,
                                                                        args.out);
}

Status run_billing_client_credit_note_download(platform::Context& context, const GlobalOptions& globals,
                                               const billing_client_args::CreditNoteDownload& args) {
    using namespace billing_client_downloads;
    return download_document<operations::CompanyBillingCreditNoteDownload>(context, globals, kCreditNotePdf,
                                                                           args.uuid, args.out);
}

}  // namespace harbrix
