/*
 * Fills the read-only answer object for a tapped link. The public constructors all delegate to the
 * private one, passing none or "" for what they do not take, so the fields are set in one place.
 * One text field serves as HTML, file name, screen id or quiz answer, and the type word tells the
 * receiver which reading applies.
 */
#include "ios/PopupHandlerResult.h"

#include "common/media/Video.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

namespace ios {

using common::String;

namespace {

/// Null texts become "" so that every getter answers a text.
String orEmpty(const String& text) { return text.isNull() ? String(u"") : text; }

}  // namespace

// Null texts are replaced here, so a getter never hands out a null text. The fields are const: a
// new field needs a value here and in every delegating constructor.
PopupHandlerResult::PopupHandlerResult(const String& html, const String& type, const String& subType,
                                       ReferencePtr reference, std::optional<rizezivor::LayoutMode> layoutMode,
                                       AnnotationPtr annotation, VideoPtr video, std::optional<ScriptCall> call)
    : mHtml(orEmpty(html)),
      mAnnotationType(orEmpty(type)),
      mAnnotationSubType(orEmpty(subType)),
      mReference(std::move(reference)),
      mLayoutMode(layoutMode),
      mAnnotation(std::move(annotation)),
      mVideo(std::move(video)),
      mScriptCall(std::move(call)) {}

PopupHandlerResult::PopupHandlerResult(const String& text, const String& type)
    : PopupHandlerResult(text, type, String(u""), nullptr, std::nullopt, nullptr, nullptr, std::nullopt) {}

// The text stays "", so the reference is the whole content; the constructor taking a text as well
// keeps both.
PopupHandlerResult::PopupHandlerResult(ReferencePtr reference, const String& type)
    : PopupHandlerResult(String(u""), type, String(u""), std::move(reference), std::nullopt, nullptr, nullptr,
                         std::nullopt) {}

PopupHandlerResult::PopupHandlerResult(const String& text, const String& type, const String& subType)
    : PopupHandlerResult(text, type, subType, nullptr, std::nullopt, nullptr, nullptr, std::nullopt) {}

PopupHandlerResult::PopupHandlerResult(const String& text, const String& type, AnnotationPtr annotation)
    : PopupHandlerResult(text, type, String(u""), nullptr, std::nullopt, std::move(annotation), nullptr,
                         std::nullopt) {}

PopupHandlerResult::PopupHandlerResult(const String& text, ReferencePtr reference, const String& type)
    : PopupHandlerResult(text, type, String(u""), std::move(reference), std::nullopt, nullptr, nullptr,
                         std::nullopt) {}

// With an empty layoutMode this gives the same fields as the constructor taking only a reference
// and a type.
PopupHandlerResult::PopupHandlerResult(std::optional<rizezivor::LayoutMode> layoutMode, ReferencePtr reference,
                                       const String& type)
    : PopupHandlerResult(String(u""), type, String(u""), std::move(reference), layoutMode, nullptr, nullptr,
                         std::nullopt) {}

// The text is the fixed word "Video", not a title or address; those have to be read from the video
// itself.
PopupHandlerResult::PopupHandlerResult(VideoPtr video, const String& type)
    : PopupHandlerResult(String(u"Video"), type, String(u""), nullptr, std::nullopt, nullptr, std::move(video),
                         std::nullopt) {}

// The function name is stored twice, as the text and inside the call; the arguments are found only
// in the call.
PopupHandlerResult::PopupHandlerResult(const ScriptCall& call, const String& type)
    : PopupHandlerResult(call.function, type, String(u""), nullptr, std::nullopt, nullptr, nullptr, call) {}

// Parsed from the text at each call: "3" gives 3 and "" gives 0, so 0 cannot be told from a
// missing number.
std::int32_t PopupHandlerResult::getQuizAnswer() const { return common::StringUtils::getIntFromString(mHtml); }

}  // namespace ios
