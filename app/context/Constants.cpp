#include "context/Constants.h"

namespace app {

const std::vector<common::String>& Constants::linkTypes() {
    static const std::vector<common::String> kLinkTypes{
        IllustrationAnnotation, VerseLinkAnnotation, ReferenceAnnotation, LinkReferenceAnnotation, AudioClipAnnotation,
        NoteAnnotation,         ResourceLink,        StreamingVideo,      DetachedVideo,           Mp4Video,
        Ignore,                 ScreenAnnotation,    OtherAnnotation,     EditAnnotation,          ShareAnnotation,
        VerseOfDayAnnotation,   QuizAnswer,          QuizNextQuestion,    QuizUnlock,              QuizContents,
        QuizNextQuiz,           QuizTryAgain};
    return kLinkTypes;
}

} // namespace app
