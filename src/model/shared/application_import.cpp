#include "model/shared/application_import.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_application_import_data_json(const HostingApplicationImportData& staged) {
    return json::to_json_value(staged);
}

}  // namespace harbrix::api
