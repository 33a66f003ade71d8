// The company's two brand assets, the logo and the favicon: set uploads one JPEG, PNG or WebP
// image as a multipart form, remove drops what is stored. Both assets are the same write on
// another path; every sentence takes its words from the asset.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "api/client/frame_form.hpp"
#include "api/operations/company.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/company.hpp"
#include "commands/common/company_client.hpp"
#include "commands/company/company.hpp"
#include "commands/company/company_text.hpp"
#include "http/multipart.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace company_assets {
namespace {

// One image of at most 32 MiB, bounded as every other request is.
constexpr std::chrono::seconds kUploadLimit{30};

struct AssetKind {
    std::string_view word;
    std::string_view label;
};

constexpr AssetKind kLogo{"logo", "a logo"};
constexpr AssetKind kFavicon{"favicon", "a favicon"};

// The upload is sent as a declared operation, so its failures read as every company write's.
template <class Store>
Result<api::CompanyData> post_company_image(const ApiClient& client, const AssetKind& kind,
                                            std::string_view company, cli::ImageUpload image) {
    std::vector<http::FormPart> parts;
    parts.push_back(http::text_part("image", std::move(image.bytes), image.content_type, image.file_name));
    http::MultipartBody form(std::move(parts));
    auto stored = client::call_with_form<Store>(client, {company}, form, client::whole_exchange_limit(kUploadLimit));
    if (!stored) return render_api_error(stored.error(), failure_format("the {} of company {}", kind.word, company));
    return std::move(*stored);
}

template <class Store>
Status run_asset_set(platform::Context& context, const GlobalOptions& globals, const AssetKind& kind,
                     const cli::company::asset::Set& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const bool named = args.image_file && !args.image_file->empty();
    Text description = named ? text::format("Set {}'s {} to {}.", open.company, kind.word, *args.image_file)
                                    : text::format("Set {}'s {}.", open.company, kind.word);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::CompanyData> {
            // Looked at only once the change is really sent: a dry run opens no file.
            std::optional<std::filesystem::path> path;
            if (args.image_file) path = std::filesystem::path(*args.image_file);
            HARBRIX_TRY(cli::ImageUpload image, cli::read_image_upload_file(path, kind.label));
            return post_company_image<Store>(open.client, kind, open.company, std::move(image));
        },
        [&](const WriteOutcome<api::CompanyData>& outcome) {
            return print_company_write_outcome(context, globals.json, outcome);
        });
}

template <class Destroy>
Status run_asset_remove(platform::Context& context, const GlobalOptions& globals, const AssetKind& kind) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Remove {}'s {}.", open.company, kind.word),
        [&]() -> Result<api::CompanyData> {
            auto removed = client::call<Destroy>(open.client, {open.company});
            if (!removed) {
                return render_api_error(removed.error(), failure_format("the {} of company {}", kind.word, open.company));
            }
            return std::move(*removed);
        },
        [&](const WriteOutcome<api::CompanyData>& outcome) {
            return print_company_write_outcome(context, globals.json, outcome);
        });
}

}  // namespace
}  // namespace company_assets

Status run_company_logo_set(platform::Context& context, const GlobalOptions& globals,
                            const cli::company::asset::Set& args) {
    using namespace company_assets;
    return run_asset_set<operations::CompanyAssetStoreLogo>(context, globals, kLogo, args);
}

Status run_company_favicon_set(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Set& args) {
    using namespace company_assets;
    return run_asset_set<operations::CompanyAssetStoreFavicon>(context, globals, kFavicon, args);
}

Status run_company_logo_remove(platform::Context& context, const GlobalOptions& globals,
                               const cli::company::asset::Remove&) {
    using namespace company_assets;
    return run_asset_remove<operations::CompanyAssetDestroyLogo>(context, globals, kLogo);
}

Status run_company_favicon_remove(platform::Context& context, const GlobalOptions& globals,
                                  const cli::company::asset::Remove&) {
    using namespace company_assets;
    return run_asset_remove<operations::CompanyAssetDestroyFavicon>(context, globals, kFavicon);
}

}  // namespace harbrix
