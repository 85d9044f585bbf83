#pragma once

#include "common/text/String.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// A push button as a model: title, colours and picture of the normal state, and the actions
/// run by a tap (in the order they were added). The renderer calls tap() for a click.
class Button : public View {
public:
    enum class Type { System, Custom };

    explicit Button(Type type = Type::System) : type(type) {}

    Type type;
    common::String title;
    std::optional<Color> titleColor;
    /// Title attributes of the normal state (for bar buttons).
    TextAttributes titleAttributes;
    std::shared_ptr<Image> image;

    void addAction(std::function<void()> action) { mActions.push_back(std::move(action)); }
    std::size_t actionCount() const { return mActions.size(); }
    /// Runs the tap actions.
    void tap() const;

private:
    std::vector<std::function<void()>> mActions;
};

}  // namespace platform
