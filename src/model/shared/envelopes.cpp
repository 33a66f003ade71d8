#include "model/shared/envelopes.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_page_meta_data_json(const PageMetaData& meta) { return json::to_json_value(meta); }

}  // namespace harbrix::api
