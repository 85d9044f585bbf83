#pragma once

namespace imprint {

/// What the composition is shared or saved as.
enum class IMRShareOutputType { image, video };

/// Receives the share-type chooser's choice: the editor screen.
class IMRShareDelegate {
public:
    virtual ~IMRShareDelegate() = default;
    virtual void share(IMRShareOutputType type) = 0;
    virtual void save(IMRShareOutputType type) = 0;
};

}  // namespace imprint
