/*
 * Reads the seed catalogue, the hostname vocabulary and one placement's diagnostics, and holds the
 * gated write for seed changes. The reads share one path: open the client, call the API, then
 * print either the full record as JSON under a kind name or a shorter text built by the render
 * helpers. The write path takes its request as a callable, decides the gate first, and only then
 * sends. Unlike the repair moves, it has no review mode to ask the API for.
 */
#include "commands/platform/seed.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/platform_seeds.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/operator_lines.hpp"
#include "commands/platform/platform_client.hpp"
#include "commands/platform/seed_write.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gate.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace platform_seed {
namespace {

std::vector<Text> render_seed_choice_lines(const std::optional<api::HostingSeedCatalogueChoicesData>& choices) {
    // The choices can be missing from an otherwise good answer. One line says so, and the
    // definitions listed before it are still shown.
    if (!choices) return {"  choices unavailable"};
    std::vector<std::string> clusters;
    for (const auto& cluster : choices->clusters) clusters.push_back(cluster.name);
    // A lone cluster without a name reads as none too.
    const Text cluster_names = join_texts(clusters, ", ").empty() ? Text("none") : text::join(clusters, ", ");
    // The labels are padded so that each value starts after 18 characters. Images are only counted
    // here; their details are in the JSON.
    return {text::format("  workload types  {}", text::join(choices->workloadTypes, ", ")),
            text::format("  scopes          {}", text::join(choices->scopes, ", ")),
            text::format("  modes           {}", text::join(choices->preparationModes, ", ")),
            text::format("  clusters        {}", cluster_names),
            text::format("  images          {} prepared image(s)", choices->images.size())};
}

Text render_vocabulary(const api::HostingGeneratedHostnameVocabularyData& vocabulary) {
    // The word count includes disabled words, as the list below does. The number of combinations
    // is the API's figure and is not worked out from the words.
    Text text = text::format("  {} word(s), {} possible name(s)", vocabulary.words.size(), vocabulary.combinations);
    for (const auto& word : vocabulary.words) {
        // The widths are minimums: a five-letter slug is padded with 19 spaces, while one longer
        // than 24 is printed whole and pushes the later columns right. The newline leads each row,
        // so the text does not end in one.
        text += text::format("\n  {:<24} {:<10} {}", word.slug, word.position,
                             word.enabled ? Text("enabled") : Text("disabled"));
    }
    return text;
}

Text render_placement_diagnostics(const api::HostingSeedPlacementDiagnosticsData& seen) {
    std::vector<Text> lines{
        text::format("  placement {}  {}  cluster {}", seen.placementUuid, seen.status, seen.cluster),
        text::format("  generations desired {} applied {}{}", seen.desiredGeneration, seen.appliedGeneration,
                     seen.failedGeneration ? text::format(" failed {}", *seen.failedGeneration) : Text()),
        text::format("  image {} ({})  {} MiB minimum", seen.backingImageName.value_or("none"),
                     seen.storageClassName.value_or("no class"), seen.minimumSizeMib),
        seen.observedReadyAt ? text::format("  ready {}", *seen.observedReadyAt) : Text("  not observed ready"),
        text::format("  claims {} active, {} retained", seen.activeClaims, seen.retainedClaims)};
    // From here on, a line is added only when its condition holds, so a placement with no failure,
    // lock, build slot or refusals ends after the claims.
    if (seen.failureSummary) lines.push_back(text::format("  FAILURE {}", *seen.failureSummary));
    if (seen.deliveryLockHeld) lines.push_back("  the delivery lock is held");
    if (seen.holdsBuildSlot) {
        // The expiry is optional even while the slot is held, hence the fallback.
        lines.push_back(text::format("  holds a build slot until {}", seen.buildSlotExpiresAt.value_or("unknown")));
    }
    for (const auto& refusal : seen.buildRefusals) lines.push_back(text::format("  build refused: {}", refusal));
    for (const auto& refusal : seen.retirementRefusals) {
        lines.push_back(text::format("  retirement refused: {}", refusal));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace platform_seed

// Gates a seed change and prints its outcome. `send` is called at most once, and only when the
// gate lets the write through, so work that must not happen on a dry run belongs inside it.
Status run_seed_write(platform::Context& context, const GlobalOptions& globals, Text description,
                      const SeedCall& send) {
    // The gate gets the description before either branch moves from it; moving it earlier would
    // leave the outcome without its text.
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    std::optional<WriteOutcome<SeedAnswer>> outcome;
    if (gate == WriteGate::DryRun) {
        outcome = WriteOutcome<SeedAnswer>::dry_run(std::move(description));
    } else {
        // A failed send returns here, before any outcome is built or printed.
        HARBRIX_TRY(SeedAnswer answer, send());
        outcome =
            WriteOutcome<SeedAnswer>::sent(context, std::move(description), std::move(answer));
    }
    Json value = Json::object();
    value["kind"] = "seed-write";
    // The JSON takes the answer's `result` and the text its `summary`, so a caller has to fill
    // both.
    value["outcome"] = write_outcome_json(*outcome, [](const SeedAnswer& answer) { return answer.result; });
    Text text = write_outcome_text(*outcome, [](const SeedAnswer& answer) { return answer.summary; });
    return print_answer(context, output_mode(globals.json), value, std::move(text),
                        outcome->carried_out());
}

Status run_seed_list(platform::Context& context, const GlobalOptions& globals,
                     const cli::platform_command::seed::List&) {
    using namespace platform_seed;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto catalogue = client::call<operations::HostingSeedIndex>(client, {});
    if (!catalogue) return render_api_error(catalogue.error(), "the seed catalogue");
    std::vector<Text> lines = render_seed_definition_lines(catalogue->definitions);
    // The returned vector lives until the loop ends, so its lines can be moved out instead of
    // copied.
    for (auto& line : render_seed_choice_lines(catalogue->choices)) lines.push_back(std::move(line));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("seed-catalogue", "catalogue", json::to_json_value(*catalogue)),
                             text::join(lines, "\n"));
}

// The vocabulary is a separate call from the catalogue and is printed under its own kind,
// "seed-words".
Status run_seed_words(platform::Context& context, const GlobalOptions& globals,
                      const cli::platform_command::seed::Words&) {
    using namespace platform_seed;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto vocabulary = client::call<operations::HostingGeneratedHostnameVocabularyIndex>(client, {});
    if (!vocabulary) return render_api_error(vocabulary.error(), "the generated-hostname vocabulary");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("seed-words", "vocabulary", json::to_json_value(*vocabulary)),
                             render_vocabulary(*vocabulary));
}

Status run_seed_placement_diagnostics(platform::Context& context, const GlobalOptions& globals,
                                      const cli::platform_command::seed::PlacementDiagnostics& args) {
    using namespace platform_seed;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The path runs from the outside in: seed, version, then placement. The failure phrase below
    // repeats only the placement.
    auto diagnostics = client::call<operations::HostingSeedPlacementDiagnostics>(
        client, {args.seed, args.version, args.placement});
    if (!diagnostics) {
        return render_api_error(diagnostics.error(), failure_format("placement {} diagnostics", args.placement));
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("seed-diagnostics", "diagnostics", json::to_json_value(*diagnostics)),
                             render_placement_diagnostics(*diagnostics));
}

}  // namespace harbrix
