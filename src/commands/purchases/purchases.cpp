/*
 * Fetches one page of the company's purchases and prints it as a JSON document or as text, both
 * built from the same answer. The company comes from the opened client; the window, limit and
 * cursor come from the options.
 */
#include "commands/purchases/purchases.hpp"

#include "api/client/frame.hpp"
#include "api/operations/purchases.hpp"
#include "api/render_error.hpp"
#include "cli/tree/purchases.hpp"
#include "commands/common/company_client.hpp"
#include "commands/purchases/purchase_page.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {

Status run_purchases(platform::Context& context, const GlobalOptions& globals, const cli::Purchases& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page = client::call<operations::HostingPurchasesIndex>(open.client, {open.company},
                                                                 {args.from, args.to, args.limit, args.cursor});
    if (!page) return render_api_error(page.error(), "the company purchases");
    json::Json document = json::Json::object();
    document["kind"] = "purchases";
    document["scope"] = "company";
    document["schemaVersion"] = page->schemaVersion;
    document["periods"] = json::to_json_value(page->periods);
    // The key is written on the last page too, as null, so a reader can test its value instead of
    // its presence.
    document["nextCursor"] = page->nextCursor ? json::Json(*page->nextCursor) : json::Json(nullptr);
    return print_read_answer(context, output_mode(globals.json), document, render_purchase_period_page(*page));
}

}  // namespace harbrix
