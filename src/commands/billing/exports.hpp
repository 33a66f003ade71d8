#pragma once
// `billing export`: one export pack (shown, or saved as the archive the accountant imports),
// what a window would produce, queueing a pack, and the saved export profiles that lay packs
// out. All are the operator's and platform-wide: none resolves a company.

#include <string>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::billing_command {
struct Export;
namespace export_pack {
struct Show;
struct Preview;
struct Request;
struct Profiles;
struct Download;
namespace profile {
struct Create;
struct Update;
}  // namespace profile
}  // namespace export_pack
}  // namespace harbrix::cli::billing_command

namespace harbrix {

struct RenderedAnswer;
template <typename T>
class WriteOutcome;

namespace api {
struct BillingExportProfileData;
}

namespace billing_export_args = cli::billing_command::export_pack;

namespace billing {
// A profile write's answer: the dry run, or the description and "Export profile {name} ({uuid})
// saved at revision {revision}."; {"kind": "write", "outcome": {...}} with the saved profile.
RenderedAnswer render_export_profile_write_answer(const WriteOutcome<api::BillingExportProfileData>& outcome);
}  // namespace billing

Status run_billing_export(platform::Context& context, const GlobalOptions& globals,
                          const cli::billing_command::Export& args);
Status run_billing_export_show(platform::Context& context, const GlobalOptions& globals,
                               const billing_export_args::Show& args);
Status run_billing_export_preview(platform::Context& context, const GlobalOptions& globals,
                                  const billing_export_args::Preview& args);
Status run_billing_export_request(platform::Context& context, const GlobalOptions& globals,
                                  const billing_export_args::Request& args);
Status run_billing_export_profiles(platform::Context& context, const GlobalOptions& globals,
                                   const billing_export_args::Profiles& args);
Status run_billing_export_profile_create(platform::Context& context, const GlobalOptions& globals,
                                         const billing_export_args::profile::Create& args);
Status run_billing_export_profile_update(platform::Context& context, const GlobalOptions& globals,
                                         const billing_export_args::profile::Update& args);
Status run_billing_export_download(platform::Context& context, const GlobalOptions& globals,
                                   const billing_export_args::Download& args);

}  // namespace harbrix
