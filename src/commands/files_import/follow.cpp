#include "commands/files_import/follow.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "clock/deadline.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/files_import/text.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace files_import_follow {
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
}  // namespace files_import_follow

Result<api::HostingFileImportData> run_file_import_status(platform::Context& context, const ApiClient& client,
                                                          std::string_view company, std::string_view environment,
                                                          api::HostingFileImportData job,
                                                          std::uint64_t timeout_seconds) {
    using namespace files_import_follow;
    const Deadline deadline(context.clock.steady_now() +
                            std::chrono::seconds(std::min(timeout_seconds, kLongestTimeout)));
    // Every read names the import that was handed in, whatever the answers say.
    const std::string uuid = job.uuid;
    DeadlineRun run{context.clock, client, deadline};
    const auto still_running = [&] {
        return make_unusable_failure(failure_format(
            "Import {} was still {} when --timeout ran out; it keeps running. Read it with `harbrix files import "
            "status {} --environment {}`.",
            job.uuid, json::wire_word(job.state), job.uuid, environment));
    };
    // The decision to read again is taken one interval ahead, so the last read starts no later
    // than the deadline, and each read may take only what is left.
    auto ended = follow_record_showing_progress(
        context, run, PollPace{kPollInterval, PollPause::WholeInterval, PollGiveUp::WhenLessThanIntervalLeft}, job,
        [&]() -> Result<api::HostingFileImportData> {
            auto read = client::call<operations::HostingFileImportsShow>(run.client(), {company, environment, uuid});
            if (!read) return render_api_error(read.error(), failure_format("file import {}", uuid));
            return std::move(*read);
        },
        [](const api::HostingFileImportData& seen) { return !in_progress(seen.state); },
        [](const api::HostingFileImportData& seen) {
            return text::format("import {}: {}", seen.uuid, render_file_import_progress(seen));
        });
    if (!ended) return ended.failure();
    if (*ended) return job;
    return still_running();
}

Status print_file_import_answer(platform::Context& context, OutputMode mode, const api::HostingFileImportData& job) {
    if (mode == OutputMode::Json) {
        HARBRIX_CHECK(print_read_answer(context, mode, json::to_json_value(job), {}));
    } else {
        HARBRIX_CHECK(print_read_answer(context, mode, Json(), render_file_import_state(job)));
    }
    if (auto ended = describe_file_import_end(job)) return *ended;
    return {};
}

}  // namespace harbrix
