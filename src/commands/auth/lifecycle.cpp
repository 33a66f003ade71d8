// The signed-in account's picture, device notification tokens, notifications, closure and
// sent-email archive. The writes read their inputs (the image, the request documents, the push
// token) only once the gate has let them send.

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/client/frame_form.hpp"
#include "api/operations/auth.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/auth.hpp"
#include "commands/auth/auth.hpp"
#include "commands/auth/common.hpp"
#include "commands/common/account_closure_outcome.hpp"
#include "commands/email/sent_emails.hpp"
#include "commands/platform/operator_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/json.hpp"
#include "paging/page_walk.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace auth_lifecycle {
namespace {

// A 32 MiB picture over a slow line still fits; nothing else waits this long.
constexpr std::chrono::seconds kPictureUploadLimit{600};
// These phrases name the subject of a failure for render_api_error. The registration and closure
// ones also go to read_typed_request_file, so rewording one of those two changes both its file and
// its API failures.
constexpr char kPictureWhat[] = "the profile picture";
constexpr char kPushRegisterWhat[] = "device notification registration";
constexpr char kPushRemoveWhat[] = "device notification removal";
constexpr char kNotificationsWhat[] = "the notifications";
constexpr char kClosureWhat[] = "own account closure";

Status print_picture_outcome(platform::Context& context, const GlobalOptions& globals,
                             const WriteOutcome<api::UserData>& outcome) {
    return print_write_outcome(
        context, output_mode(globals.json), outcome,
        [](const api::UserData& user) { return json::to_json_value(user); },
        [](const api::UserData& user) { return text::format("  {} <{}>", user.name, user.email); });
}

// The empty case is judged by the rows, while the headline count comes from the page metadata. Two
// rows with a total of 2 give "Notifications (2):" and two lines below it.
Text notification_list_text(const std::vector<api::NotificationItemData>& rows,
                            const api::PageMetaData& meta) {
    if (rows.empty()) return "No notifications.";
    Text text = text::format("Notifications ({}):", meta.total);
    for (const auto& row : rows) {
        // Each row brings its own leading newline, so the text ends without one. Only the presence
        // of readAt counts here: the time itself is not shown in text and is left to the JSON
        // answer.
        text += text::format("\n  {}  {}  {}", row.createdAt, row.readAt ? "read" : "unread",
                             row.title);
    }
    return text;
}

}  // namespace
}  // namespace auth_lifecycle

// Builds the client and the description first, then hands run_gated_write two callbacks: one that
// sends and one that prints the outcome. Both capture locals by reference, so they must not be
// kept beyond this call.
Status run_auth_picture_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::auth::picture::Set& args) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // An option given as an empty string counts as not given. Both the description below and the
    // path handed to the image reader follow this one flag, so they cannot disagree.
    const bool named = args.image_file && !args.image_file->empty();
    // The description uses the path as text alone and does not open the file, so a missing or
    // unreadable image comes to light only inside the send callback.
    Text description =
        named ? text::format("Set the profile picture to {}.", *args.image_file) : Text("Set the profile picture.");
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::UserData> {
            std::optional<std::filesystem::path> path;
            // Without a name the path stays nullopt rather than becoming an empty path, which
            // leaves it to read_image_upload_file to settle what an absent path means.
            if (named) path = std::filesystem::path(*args.image_file);
            // A failure here returns from the callback, not from the command, so it reaches
            // run_gated_write as the write's own failure and no request is made.
            HARBRIX_TRY(cli::ImageUpload image, cli::read_image_upload_file(path, "a picture"));
            std::vector<http::FormPart> parts;
            // Only the bytes are moved out, to spare a second copy of a large picture; the content
            // type and file name are separate members and are still intact when read in the same
            // call.
            parts.push_back(http::text_part("image", std::move(image.bytes), image.content_type, image.file_name));
            http::MultipartBody form(std::move(parts));
            // The call gets its own time limit because of the body's size: 32 MiB within 600
            // seconds needs about 56 kB a second.
            auto user = client::call_with_form<operations::ProfilePictureStore>(
                client, {}, form, client::whole_exchange_limit(kPictureUploadLimit));
            if (!user) return render_api_error(user.error(), kPictureWhat);
            // Dereferencing gives an lvalue, so without std::move the user data would be copied
            // into the returned Result.
            return std::move(*user);
        },
        [&](const WriteOutcome<api::UserData>& outcome) { return print_picture_outcome(context, globals, outcome); });
}

// Takes no options, hence the unnamed argument. The removal answers with the account's user data,
// as the upload does, and so goes through the same printer.
Status run_auth_picture_remove(platform::Context& context, const GlobalOptions& globals,
                               const cli::auth::picture::Remove&) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Remove the profile picture.",
        [&]() -> Result<api::UserData> {
            auto removed = client::call<operations::ProfilePictureDestroy>(client, {});
            if (!removed) return render_api_error(removed.error(), kPictureWhat);
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::UserData>& outcome) { return print_picture_outcome(context, globals, outcome); });
}

Status run_auth_push_register(platform::Context& context, const GlobalOptions& globals,
                              const cli::auth::push::Register& args) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Register this account's device notification token.",
        [&]() -> Result<std::monostate> {
            // The document is parsed into a typed request before the call, so one that cannot be
            // read or parsed ends the callback with nothing sent. The body is a local passed by
            // pointer, and it has to live until the call returns.
            HARBRIX_TRY(api::StoreExpoTokenRequest body,
                        cli::read_typed_request_file(kPushRegisterWhat, std::filesystem::path(args.file),
                                                     api::parse_store_expo_token_request));
            auto stored = client::call<operations::ExpoTokenStore>(client, {}, {}, &body);
            if (!stored) return render_api_error(stored.error(), kPushRegisterWhat);
            // Whatever the API answered on success is dropped: std::monostate tells the gate only
            // that the write went through, and the printer below works without a body.
            return std::monostate{};
        },
        [&](const WriteOutcome<std::monostate>& outcome) {
            return auth::print_bodyless_outcome(context, globals, outcome);
        });
}

Status run_auth_push_remove(platform::Context& context, const GlobalOptions& globals,
                            const cli::auth::push::Remove& args) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // The description is fixed text and holds no part of the token, which has not been read at
    // this point.
    return run_gated_write(
        context, globals, "Remove this account's device notification token.",
        [&]() -> Result<std::monostate> {
            // The token comes from a file or standard input, with auth::kTokenLimit passed as the
            // bound on its length. A failed read ends the callback before any request.
            HARBRIX_TRY(std::string read, cli::read_secret_input(context, "push-token", args.push_token_file,
                                                                 args.push_token_stdin, auth::kTokenLimit));
            // A token file usually ends in a newline. Trimming turns "abc\n" into "abc", since the
            // newline would otherwise be sent as part of the query value and match no registered
            // token.
            const std::string token = utf8::trimmed(read);
            // The token rides in the query; the failure wording never quotes the address.
            auto removed = client::call<operations::ExpoTokenDestroy>(client, {}, {token});
            if (!removed) return render_api_error(removed.error(), kPushRemoveWhat);
            return std::monostate{};
        },
        [&](const WriteOutcome<std::monostate>& outcome) {
            return auth::print_bodyless_outcome(context, globals, outcome);
        });
}

// A read, so it does not pass through run_gated_write: it gathers the list, then prints it.
Status run_auth_notifications(platform::Context& context, const GlobalOptions& globals,
                              const cli::auth::Notifications&) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // The callback fetches one page for the numbers it is given; walk_pages decides which pages to
    // ask for and joins them into a single list. Its failures are worded with kNotificationsWhat.
    HARBRIX_TRY(api::NotificationPageData list,
                walk_pages("notifications", kNotificationsWhat, [&](std::int64_t page, std::int64_t per_page) {
                    return client::call<operations::NotificationIndex>(client, {}, {page, per_page});
                }));
    // The JSON document and the text are both built from the same joined list, so the two output
    // modes describe the same notifications.
    Json document = Json::object();
    document["items"] = json::to_json_value(list.items);
    document["meta"] = json::to_json_value(list.meta);
    return print_read_answer(context, output_mode(globals.json), document,
                             notification_list_text(list.items, list.meta));
}

Status run_auth_notifications_read(platform::Context& context, const GlobalOptions& globals,
                                   const cli::auth::notifications::Read& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // The trimmed id is used from here on, in the description, the request and the failure
    // wording, so that all three name the same notification.
    const std::string notification = utf8::trimmed(args.notification);
    // An id of blanks alone, such as "  ", is refused before the gate, so no write is described or
    // sent for it. The client is built earlier, so a failure there is reported first.
    if (notification.empty()) return make_unusable_failure("read needs the id of the notification.");
    return run_gated_write(
        context, globals, text::format("Mark notification {} read.", notification),
        [&]() -> Result<std::monostate> {
            auto marked = client::call<operations::NotificationMarkRead>(client, {notification});
            // The failure names the particular notification, where the commands for the whole list
            // use the shared phrase.
            if (!marked) return render_api_error(marked.error(), failure_format("notification {}", notification));
            return std::monostate{};
        },
        [&](const WriteOutcome<std::monostate>& outcome) { return auth::print_done_outcome(context, globals, outcome); });
}

Status run_auth_notifications_read_all(platform::Context& context, const GlobalOptions& globals,
                                       const cli::auth::notifications::ReadAll&) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Mark every notification read.",
        [&]() -> Result<std::monostate> {
            // One request marks them all; nothing is listed beforehand, so neither the description
            // nor the outcome can give a count.
            auto marked = client::call<operations::NotificationMarkAllRead>(client, {});
            if (!marked) return render_api_error(marked.error(), kNotificationsWhat);
            return std::monostate{};
        },
        [&](const WriteOutcome<std::monostate>& outcome) { return auth::print_done_outcome(context, globals, outcome); });
}

Status run_auth_closure_show(platform::Context& context, const GlobalOptions& globals,
                             const cli::auth::closure::Show&) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto review = client::call<operations::AccountClosureShow>(client, {});
    if (!review) return render_api_error(review.error(), "the account closure review");
    // In JSON mode the answer is rendered once as a trial and the result thrown away. This turns a
    // value that cannot be rendered into a failure with its reason before anything is printed;
    // text mode has no need of it.
    if (globals.json) {
        std::string error;
        if (!render_pretty_json(json::to_json_value(*review), &error)) {
            return make_unusable_failure("the answer could not be rendered as JSON: " + FailureMessage::value(error));
        }
    }
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*review),
                             render_account_closure_review(*review));
}

// The request document is read and parsed inside the callback, so one that fails to parse closes
// nothing. The API's closure result is then moved out and printed by the shared closure printer,
// not by one of this command's own.
Status run_auth_closure_request(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::closure::Request& args) {
    using namespace auth_lifecycle;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return run_gated_write(
        context, globals, "Close this signed-in account against its reviewed closure inventory.",
        [&]() -> Result<api::AccountClosureResultData> {
            HARBRIX_TRY(api::CloseOwnAccountRequest body,
                        cli::read_typed_request_file(kClosureWhat, std::filesystem::path(args.file),
                                                     api::parse_close_own_account_request));
            auto closed = client::call<operations::AccountClosureStore>(client, {}, {}, &body);
            if (!closed) return render_api_error(closed.error(), kClosureWhat);
            return std::move(*closed);
        },
        [&](const WriteOutcome<api::AccountClosureResultData>& outcome) {
            return print_account_closure_write_outcome(context, output_mode(globals.json), outcome);
        });
}

// Both sent-email commands only build the client and pass email::AccountArchive{} to name the
// archive to read; the listing adds the caller's filters, and the single view below adds one uuid.
Status run_auth_sent_email(platform::Context& context, const GlobalOptions& globals,
                           const cli::auth::SentEmail& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return email::answer_sent_email_list(context, globals.json, client, email::AccountArchive{}, args.filters);
}

Status run_auth_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                const cli::auth::SentEmailShow& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    return email::answer_sent_email_show(context, globals.json, client, email::AccountArchive{}, args.email.uuid);
}

}  // namespace harbrix
