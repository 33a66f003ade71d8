// `email sync csv`: the API reviews an accounts CSV row by row; `preview` prints that review and
// `commit` sends the rows it matched to a mailbox, with the same file, as new accounts. The file
// is read once per command, so what the review judged is exactly what the commit sends.

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/multipart_post.hpp"
#include "api/operations/email_sync.hpp"
#include "cli/tree/email.hpp"
#include "clock/date_time_json.hpp"
#include "clock/timestamp.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/sync.hpp"
#include "commands/email/sync_schedule.hpp"
#include "commands/email/sync_text.hpp"
#include "commands/email/write_answer.hpp"
#include "http/multipart.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace email_sync_csv {
namespace {

using Preview = operations::EmailMailboxSyncCsvPreview;

// In bytes: 4 × 1024 × 1024, or 4 MiB. The reader gets it as its limit, and a file over it is
// reported as TooLarge.
constexpr std::uint64_t kCsvLimit = 4194304;
// Applies to the commit request alone; the review before it runs under the client's own configured
// timeout.
constexpr std::chrono::seconds kCommitLimit{30};

// The CSV as it is uploaded, always under the same name and type whatever the file is called.
Result<std::string> read_mailbox_sync_csv_upload(const std::filesystem::path& path) {
    // Links are followed, so a symbolic link that leads to a regular file is accepted.
    platform::FileRead read = platform::read_regular_file(path, kCsvLimit, platform::Links::Follow);
    switch (read.status) {
        // The move is spelled out because bytes is a member of a local, which a plain return would
        // copy.
        case platform::FileReadStatus::Read: return std::move(read.bytes);
        // A path that cannot be opened, for instance because it does not exist, gets the same
        // message as a directory.
        case platform::FileReadStatus::OpenFailed:
        case platform::FileReadStatus::NotRegular:
            return make_unusable_failure(
                failure_format("The CSV [{}] is not a regular file.", path.string()));
        case platform::FileReadStatus::TooLarge:
            return make_unusable_failure(
                failure_format("The CSV [{}] is larger than a sync import can be.", path.string()));
        // Leaves the switch for the general message after it. There is no default case, so a
        // compiler that checks enum switches can point out a status added later.
        case platform::FileReadStatus::ReadFailed: break;
    }
    return make_unusable_failure(failure_format("The CSV [{}] could not be read.", path.string()));
}

// Review and commit both build their file part here, so the API gets it under the same field, type
// and name each time.
http::FormPart csv_file_part(std::string bytes) {
    return http::text_part("file", std::move(bytes), "text/csv", "accounts.csv");
}

// The review is a declared upload: its failures read as every other sync operation's.
Preview::Result send_review(const ApiClient& client, std::string_view company,
                            std::string_view domain, const std::string& csv) {
    // The part gets its own copy of the CSV, because the commit still needs the bytes after the
    // review.
    std::vector<http::FormPart> parts;
    parts.push_back(csv_file_part(csv));
    http::MultipartBody form(std::move(parts));
    return client::call_with_form<Preview>(client, {company, domain}, form,
                                           client::whole_exchange_limit(client.transport.settings().timeout));
}

Result<api::EmailMailboxSyncCsvPreviewData> preview_mailbox_sync_csv(const ApiClient& client,
                                                                     std::string_view company,
                                                                     std::string_view domain,
                                                                     const std::string& csv) {
    return email::answer_or_failure(send_review(client, company, domain, csv),
                                    "the sync csv preview");
}

Text render_csv_preview(const api::EmailMailboxSyncCsvPreviewData& review) {
    // An empty review gets a sentence of its own, since joining no lines would print nothing.
    if (review.rows.empty()) return "No rows in that CSV.";
    std::vector<Text> lines;
    for (const auto& row : review.rows) {
        Text line = text::format("  {:>4}  {:<32} {}", row.line, row.username, row.mailboxAddress.value_or("unmatched"));
        // An error is added to whatever the row already shows, so a row can carry both a mailbox
        // address and an error.
        if (row.error) line += text::format("  {}", *row.error);
        lines.push_back(std::move(line));
    }
    return text::join(lines, "\n");
}

// The next accepted row's {line, mailboxUuid} from `next` on; a row is accepted when the review
// matched it to a mailbox, whatever else it says.
std::optional<Json> next_mailbox_sync_csv_mapping(
    const std::vector<api::EmailMailboxSyncCsvRowData>& rows, std::size_t& next) {
    while (next < rows.size()) {
        const auto& row = rows[next++];
        if (!row.mailboxUuid) continue;
        Json mapping = Json::object();
        mapping["line"] = row.line;
        mapping["mailboxUuid"] = *row.mailboxUuid;
        return mapping;
    }
    return std::nullopt;
}
}  // namespace
}  // namespace email_sync_csv

Status run_email_sync_csv_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::sync::csv::Preview& args) {
    using namespace email_sync_csv;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(std::string csv, read_mailbox_sync_csv_upload(args.file));
    // Rows with errors or without a mailbox do not fail the preview; they are part of the review
    // and are printed with the rest.
    HARBRIX_TRY(api::EmailMailboxSyncCsvPreviewData review,
                preview_mailbox_sync_csv(open.client, open.company, args.domain, csv));
    Json rows = Json::array();
    for (const auto& row : review.rows) rows.push_back(json::to_json_value(row));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("csv-preview", "rows", std::move(rows)),
                             render_csv_preview(review));
}

Status run_email_sync_csv_commit(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::sync::csv::Commit& args) {
    using namespace email_sync_csv;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Parsed outside the lambda, so a bad recurrence fails before the gate, and the description
    // can state the schedule.
    HARBRIX_TRY(email::MailboxSyncSchedule schedule,
                email::parse_mailbox_sync_recurrence_args(args.recurrence, args.ends_at));
    // The description gives no number of accounts, because the file is not reviewed until the
    // write is under way.
    Text description = text::format(
        "Commit the sync accounts in {}, once the API has reviewed it.\n"
        "  The review is re-read here and only its accepted rows are committed: {}.",
        args.file.string(), email::describe_mailbox_sync_schedule(schedule));
    // Reading the file, reviewing it and committing it all happen when run_email_write calls this.
    // A missing file or a review without accepted rows therefore shows up only then, not while the
    // options are checked.
    auto send = [&]() -> Result<api::EmailMailboxSyncOverviewData> {
        HARBRIX_TRY(std::string csv, read_mailbox_sync_csv_upload(args.file));
        HARBRIX_TRY(api::EmailMailboxSyncCsvPreviewData review,
                    preview_mailbox_sync_csv(open.client, open.company, args.domain, csv));
        std::vector<api::CommitEmailMailboxSyncCsvRequestMappingsItem> mappings;
        std::size_t next = 0;
        while (auto mapping = next_mailbox_sync_csv_mapping(review.rows, next)) {
            // Turns the plain JSON into the typed mapping the request needs. One row that does not
            // convert stops the whole commit, so the accounts are never created from only part of
            // the accepted rows.
            auto item = api::convert_value_to_commit_email_mailbox_sync_csv_request_mappings_item(*mapping);
            if (!item) {
                return make_unusable_failure(failure_format(
                    "the review named a row this client cannot commit: {}", item.failure().typed_message()));
            }
            mappings.push_back(std::move(*item));
        }
        // Reached when the file has no rows or none was matched to a mailbox; the commit request
        // is then not sent.
        if (mappings.empty()) {
            return make_unusable_failure(
                "The review accepted no row of that file; nothing was committed.");
        }
        // Stays unset for a schedule without an end, and the endsAt part is then left out of the
        // form.
        std::optional<json::DateTime> ends_at;
        if (schedule.ends_at) {
            HARBRIX_TRY(json::DateTime end, email::read_mailbox_sync_end_instant(*schedule.ends_at));
            ends_at = end;
        }

        // The same bytes the review judged.
        std::vector<http::FormPart> parts;
        // This is the last use of csv, so the bytes are moved rather than copied. It has to stay
        // after the review, which reads the same string.
        parts.push_back(csv_file_part(std::move(csv)));
        for (std::size_t i = 0; i < mappings.size(); ++i) {
            parts.push_back(http::text_part(fmt::format("mappings[{}][line]", i),
                                            std::to_string(mappings[i].line), {}));
            parts.push_back(http::text_part(fmt::format("mappings[{}][mailboxUuid]", i),
                                            mappings[i].mailboxUuid.to_string(), {}));
        }
        // The form carries plain text, so the two words are written out here instead of coming
        // from the recurrence enum.
        parts.push_back(http::text_part("recurrence", schedule.until ? "until" : "once", {}));
        if (ends_at) {
            // The peer reads the end in its display form, not in RFC 3339.
            parts.push_back(
                http::text_part("endsAt", format_instant_text(offset_date_time(*ends_at)), {}));
        }
        http::MultipartBody form(std::move(parts));
        // The result is returned as it comes, without the answer_or_failure step that the review
        // goes through.
        return client::call_with_form<operations::EmailMailboxSyncCsvCommit, RawUploadReading>(
            open.client, {open.company, args.domain}, form, client::whole_exchange_limit(kCommitLimit));
    };
    // The lambda holds the arguments, the schedule and the open client by reference, so it may be
    // called only while this function is running. The last argument renders the answer as the same
    // overview text that sync show prints.
    return email::run_email_write(context, globals, std::move(description), send,
                                  json::to_json_value<api::EmailMailboxSyncOverviewData>,
                                  [](const api::EmailMailboxSyncOverviewData& overview) {
                                      return email::render_mailbox_sync(overview);
                                  });
}

}  // namespace harbrix
