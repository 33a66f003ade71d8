// `application schedule-run`, `schedule-suspend` and `schedule-resume`: bodiless posts on one
// declared schedule, each answered with the platform's message.

#include <string>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/application/write_outcomes.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_schedule_writes {
namespace {

// Op is named by the caller and Args deduced from `args`, which must have `environment`, `uuid`
// and `key`. Op supplies the answer type, so the action and the printer agree on it whichever
// schedule operation is run.
template <class Op, class Args>
Status run_schedule_write(platform::Context& context, const GlobalOptions& globals, const Args& args,
                          Text description) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    using Answer = typename Op::Answer;
    // Both closures hold references to this function's locals and parameters, so they must not be
    // kept beyond this call.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Answer> {
            // The schedule is addressed by the path alone, in the order company, environment,
            // application, key; no query or body follows.
            auto answer = client::call<Op>(open.client, {open.company, args.environment, args.uuid, args.key});
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("schedule {} of application {}", args.key, args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<Answer>& outcome) {
            return print_schedule_message_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace
}  // namespace application_schedule_writes

// Unlike its two siblings, the description names the application as well: key nightly on
// application A gives "Run schedule nightly on application A now, beside the schedule's own runs."
Status run_application_schedule_run(platform::Context& context, const GlobalOptions& globals,
                                    const app_args::ScheduleRun& args) {
    using namespace application_schedule_writes;
    return run_schedule_write<operations::HostingProcessScheduleRun>(
        context, globals, args,
        text::format("Run schedule {} on application {} now, beside the schedule's own runs.", args.key, args.uuid));
}

// Differs from the other two in the operation and the sentence alone; its arguments type carries
// the same three members that the template reads.
Status run_application_schedule_suspend(platform::Context& context, const GlobalOptions& globals,
                                        const app_args::ScheduleSuspend& args) {
    using namespace application_schedule_writes;
    return run_schedule_write<operations::HostingProcessScheduleSuspend>(
        context, globals,
        args, text::format("Suspend schedule {}: it stops running, and stays recorded.", args.key));
}

// The description shows the key alone, yet the application's uuid is still sent in the path.
Status run_application_schedule_resume(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::ScheduleResume& args) {
    using namespace application_schedule_writes;
    return run_schedule_write<operations::HostingProcessScheduleResume>(
        context, globals, args, text::format("Resume schedule {}.", args.key));
}

}  // namespace harbrix
