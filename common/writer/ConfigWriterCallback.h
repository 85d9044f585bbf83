#pragma once

#include <memory>

namespace common {

class Feature;

/// Hook of the app definition writer, asked before each feature of a features list is
/// compared with its default and written.
class ConfigWriterCallback {
public:
    virtual ~ConfigWriterCallback() = default;

    /// The feature to write in place of the given one (that one or another; never null).
    virtual std::shared_ptr<Feature> beforeWriteFeature(const std::shared_ptr<Feature>& feature, bool forApp) = 0;
};

} // namespace common
