#include "commands/files_import/follow.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "commands/files_import/text.hpp"
#include "output/waiting.hpp"

namespace harbrix {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kPollInterval = 5s;
// Far beyond any wait a person asks for, and small enough that the deadline never overflows
// the monotonic clock.
constexpr std::uint64_t kLongestTimeout = 100ULL * 365 * 24 * 3600;

bool in_progress(api::FileImportState state) {
    return state == api::FileImportState::queued || state == api::FileImportState::running;
}

}  // namespace

Result<api::HostingFileImportData> run_file_import_status(platform::Context& context, const ApiClient& client,
                                                          std::string_view company, std::string_view environment,
                                                          api::HostingFileImportData job,
                                                          std::uint64_t timeout_seconds) {
    const auto deadline =
        context.clock.steady_now() + std::chrono::seconds(std::min(timeout_seconds, kLongestTimeout));
    // Every read names the import that was handed in, whatever the answers say.
    const std::string uuid = job.uuid;
    WaitingIndicator indicator = create_waiting_indicator(context);
    start_waiting_indicator_thread(indicator);
    for (;;) {
        if (!in_progress(job.state)) {
            stop_waiting_indicator(indicator);
            return job;
        }
        update_waiting_status(indicator, fmt::format("import {}: {}", job.uuid, render_file_import_progress(job)));
        // The decision to read again is taken one interval ahead, so the last read starts no
        // later than the deadline.
        if (context.clock.steady_now() + kPollInterval > deadline) {
            stop_waiting_indicator(indicator);
            return make_unusable_failure(fmt::format(
                "Import {} was still {} when --timeout ran out; it keeps running. Read it with `harbrix files import "
                "status {} --environment {}`.",
                job.uuid, json::wire_word(job.state), job.uuid, environment));
        }
        context.clock.sleep_for(kPollInterval);
        auto read = client::call<operations::HostingFileImportsShow>(client, {company, environment, uuid});
        if (!read) {
            stop_waiting_indicator(indicator);
            return render_api_error(read.error(), fmt::format("file import {}", uuid));
        }
        job = std::move(*read);
    }
}

Status print_file_import_answer(platform::Context& context, OutputMode mode, const api::HostingFileImportData& job) {
    if (mode == OutputMode::Json) {
        HARBRIX_CHECK(print_answer(context, mode, api::write_hosting_file_import_data_json(job), {}));
    } else {
        HARBRIX_CHECK(print_answer(context, mode, Json(), render_file_import_state(job)));
    }
    if (auto ended = describe_file_import_end(job)) return *ended;
    return {};
}

}  // namespace harbrix
