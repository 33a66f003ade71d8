#pragma once
// After the guided setup has verified a connection, the user picks the old host's folder that
// holds the website. A changed folder is saved and checked again from the same environment; a
// folder that cannot be read leads back to the list. Nothing is copied.

#include <vector>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "json/record.hpp"
#include "model/connections/provider_check.hpp"
#include "model/connections/provider_connection.hpp"
#include "platform/io.hpp"
#include "tui/wizard/folder_chooser.hpp"

namespace harbrix {

// Where the guided setup talks to: fixed for the whole run.
struct ProviderSetupTarget {
    const ApiClient& client;
    std::string company;
    json::Uuid environment;
};

// A saved connection and the check that verified its start folder.
struct VerifiedProviderConnection {
    api::HostingProviderConnectionData connection;
    api::HostingProviderCheckData check;
};

// The rows the chooser offers: the detected site roots first, then every other readable folder
// of the check's listing, each path once.
std::vector<tui::FolderChoice> make_folder_choices(const api::HostingProviderCheckData& check);

// The connection and the check that verified its start folder, as they stand after the choice.
Result<VerifiedProviderConnection> choose_start_folder(platform::Context& context, const ProviderSetupTarget& target,
                                                       api::HostingProviderConnectionData connection,
                                                       api::HostingProviderCheckData check);

}  // namespace harbrix
