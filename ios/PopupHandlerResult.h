#pragma once

#include "common/text/String.h"
#include "rizezivor/config/LayoutMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
class Video;
}

namespace rizezivor {
class Annotation;
class Reference;
}  // namespace rizezivor

namespace ios {

/// What a tapped link code means: a text (popup HTML, audio file name, screen id, answer or
/// target, by link type), the link-type word, a sub-type word, and for some types a
/// reference, a layout mode, an annotation, a video or a page function to call. Set once by
/// its constructor; every field not named by the constructor stays none and the sub-type "".
class PopupHandlerResult {
public:
    using ReferencePtr = std::shared_ptr<rizezivor::Reference>;
    using AnnotationPtr = std::shared_ptr<rizezivor::Annotation>;
    using VideoPtr = std::shared_ptr<common::Video>;

    /// A call of a page function whose arguments travel as data: the function's name and its
    /// arguments as one JSON array text, as platform::WebView::callFunction takes them.
    struct ScriptCall {
        common::String function;
        common::String jsonArguments;
    };

    PopupHandlerResult(const common::String& text, const common::String& type);
    PopupHandlerResult(ReferencePtr reference, const common::String& type);
    PopupHandlerResult(const common::String& text, const common::String& type, const common::String& subType);
    PopupHandlerResult(const common::String& text, const common::String& type, AnnotationPtr annotation);
    PopupHandlerResult(const common::String& text, ReferencePtr reference, const common::String& type);
    PopupHandlerResult(std::optional<rizezivor::LayoutMode> layoutMode, ReferencePtr reference,
                       const common::String& type);
    /// html "Video".
    PopupHandlerResult(VideoPtr video, const common::String& type);
    /// html is the function's name; the web pane calls it with the arguments.
    PopupHandlerResult(const ScriptCall& call, const common::String& type);

    const common::String& getHtml() const noexcept { return mHtml; }
    /// The link-type word; "" for a chapter-page code that was not understood.
    const common::String& getAnnotationType() const noexcept { return mAnnotationType; }
    const common::String& getAnnotationSubType() const noexcept { return mAnnotationSubType; }
    const ReferencePtr& getReference() const noexcept { return mReference; }
    const VideoPtr& getVideo() const noexcept { return mVideo; }
    const std::optional<rizezivor::LayoutMode>& getLayoutMode() const noexcept { return mLayoutMode; }
    bool hasLayoutMode() const noexcept { return mLayoutMode.has_value(); }
    const AnnotationPtr& getAnnotation() const noexcept { return mAnnotation; }
    const common::String& getContentScreenID() const noexcept { return mHtml; }
    const common::String& getAudioFileName() const noexcept { return mHtml; }
    /// The digits of html read as one number; 0 when there are none or they overflow.
    std::int32_t getQuizAnswer() const;
    /// The page function to call, for "streamingVideo"; none otherwise.
    const std::optional<ScriptCall>& getScriptCall() const noexcept { return mScriptCall; }
    bool hasScriptCall() const noexcept { return mScriptCall.has_value(); }

private:
    PopupHandlerResult(const common::String& html, const common::String& type, const common::String& subType,
                       ReferencePtr reference, std::optional<rizezivor::LayoutMode> layoutMode,
                       AnnotationPtr annotation, VideoPtr video, std::optional<ScriptCall> call);

    const common::String mHtml;
    const common::String mAnnotationType;
    const common::String mAnnotationSubType;
    const ReferencePtr mReference;
    const std::optional<rizezivor::LayoutMode> mLayoutMode;
    const AnnotationPtr mAnnotation;
    const VideoPtr mVideo;
    const std::optional<ScriptCall> mScriptCall;
};

}  // namespace ios
