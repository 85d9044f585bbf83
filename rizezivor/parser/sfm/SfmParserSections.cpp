// Sidebars, picture-story pages and quiz books: the SFM lines that do not become ordinary
// chapter elements.
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/features/Features.h"
#include "common/files/FileType.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizAnswer.h"
#include "rizezivor/quiz/QuizQuestion.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// Four numbers (left, top, width, height) separated by white space; none otherwise.
std::shared_ptr<common::ImageRect> parseRect(const String& text) {
    // Cuts the text at runs of spaces and tabs. "0.1 0 0.8 1" gives left 0.1, top 0, width 0.8 and
    // height 1; three or five numbers, or a piece that is no number, give a null pointer. The size
    // of the numbers is not checked.
    constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> numbers;
    std::u16string_view view = text.view();
    std::size_t i = 0;
    while (i < view.size()) {
        while (i < view.size() && (view[i] == u' ' || view[i] == u'\t')) ++i;
        std::size_t start = i;
        while (i < view.size() && view[i] != u' ' && view[i] != u'\t') ++i;
        if (i == start) break;
        float number = StringUtils::parseToFloat(String(view.substr(start, i - start)), kNoNumber);
        // NaN marks a failed parse because 0 and negative numbers are ordinary values; it needs
        // isnan, as NaN never equals itself.
        if (std::isnan(number)) return nullptr;
        numbers.push_back(number);
    }
    if (numbers.size() != 4) return nullptr;
    return std::make_shared<common::ImageRect>(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

// The open sidebar is kept in mCurrentSidebar: esb sets it, esbe clears it, and the lines between
// fill it. Markers match in either case. Other lines are dropped when no sidebar is open.
void SfmParser::processSidebarMarker(const String& marker, const String& content, const String& index) {
    if (marker.equalsIgnoreCase(String(u"esb"))) {
        if (!mCurrentChapter) return;
        auto sidebar = std::make_shared<Sidebar>(content);
        // Chapter and parser share this object, so later lines still land in the sidebar already
        // placed among the chapter's elements.
        mCurrentChapter->getElements()->add(sidebar);
        mCurrentSidebar = sidebar;
        return;
    }
    if (marker.equalsIgnoreCase(String(u"esbe"))) {
        mCurrentSidebar.reset();
        return;
    }
    if (!mCurrentSidebar) return;
    if (marker.equalsIgnoreCase(String(u"ms"))) {
        mCurrentSidebar->setTitle(content);
    } else {
        mCurrentElement = mCurrentSidebar->addElement(marker, index, content);
    }
}

// A line handed in marks the book as a picture story even if its marker is then ignored. page
// selects the chapter that the following img, imgms and imgme lines fill; before the first page
// they are dropped. Markers must match in case here.
void SfmParser::processStoryBookMarker(Book& book, const String& marker, const String& index,
                                       const String& content) {
    book.setBookType(BookType::PICTURE_STORY);
    if (marker == u"page") {
        mCurrentChapter = book.getOrAddChapter(index);
        mCurrentChapter->setLoaded(true);
        return;
    }
    if (!mCurrentChapter) return;
    if (marker == u"img") {
        if (!mCurrentChapter->hasImage()) mCurrentChapter->setImageFilename(content.trim());
        return;
    }
    bool start = marker == u"imgms";
    if (!start && marker != u"imgme") return;
    // imgms and imgme share one motion object, made by whichever comes first and before its
    // rectangle is parsed.
    if (!mCurrentChapter->hasImageMotion()) mCurrentChapter->setImageMotion(std::make_shared<common::ImageMotion>());
    auto& motion = *mCurrentChapter->getImageMotion();
    if (start && !motion.hasStartRect()) motion.setStartRect(parseRect(content.trim()));
    if (!start && !motion.hasEndRect()) motion.setEndRect(parseRect(content.trim()));
}

// Sends a quiz line to the book, the quiz or the question being built. Answers, column counts and
// explanations act on mCurrentQuestion, so they do nothing until a qu line has made one.
void SfmParser::processQuizMarker(Book& book, const String& marker, const String& content, const String& index) {
    Quiz& quiz = book.getQuiz();
    if (!mCurrentChapter) {
        mCurrentChapter = book.getOrAddChapter(String(u""));
        mCurrentChapter->setLoaded(true);
    }
    String name = marker.toLowerCase();
    if (name == u"quiz") {
        book.setBookType(BookType::QUIZ);
    } else if (name == u"qn") {
        book.setName(content);
    } else if (name == u"qs") {
        book.setAbbrevName(content);
    } else if (name == u"qu") {
        processQuizQuestion(quiz, content);
    } else if (name == u"ac") {
        if (mCurrentQuestion) mCurrentQuestion->setColumnCount(StringUtils::getIntFromString(content));
    } else if (name == u"ar" || name == u"aw") {
        // addAnswerContent hands back the old answer when it adds none, so this assignment never
        // loses it. ar passes true for correct, aw false.
        mCurrentAnswer = addAnswerContent(mCurrentQuestion, mCurrentAnswer, content, name == u"ar");
    } else if (name == u"ae") {
        processQuizExplanation(content);
    } else if (name == u"sb") {
        quiz.getFeatures().addOrModify(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE), content);
    } else if (name == u"sa") {
        quiz.getFeatures().addOrModify(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER), content);
    } else if (name == u"sc") {
        VerseRange range(index);
        std::int32_t from = range.getFromAsInt();
        // A single number covers just itself: index 4 gives from 4 and to 4.
        std::int32_t to = range.isRange() ? range.getToAsInt() : from;
        quiz.getCommentaries().add(content, from, to);
    } else if (name == u"ra") {
        quiz.getRightAnswerAudioFilenames().push_back(content);
    } else if (name == u"wa") {
        quiz.getWrongAnswerAudioFilenames().push_back(content);
    } else if (name == u"pm") {
        // The first pass mark wins; a blank one counts as none.
        if (!quiz.hasPassMark()) quiz.setPassMark(content);
    }
}

// With the lines qu, qu, ar, qu, the second qu goes into the first question and the last one
// starts a new question.
void SfmParser::processQuizQuestion(Quiz& quiz, const String& content) {
    // Lines before the first answer (a text, then a picture or sound) build one question.
    if (!mCurrentQuestion || mCurrentQuestion->hasAnswer()) {
        mCurrentQuestion = quiz.addQuestion(content);
    } else {
        mCurrentQuestion->setQuestionContent(content);
    }
    // Without this, an explanation or sound line after a new question would be attached to an
    // answer of the previous one.
    mCurrentAnswer.reset();
}

// After answer, ae, answer, ae, the first explanation goes to the first answer (size is 1) and the
// second to the second answer (one is already there). After three answers and a single ae, neither
// test holds and the question gets it.
void SfmParser::processQuizExplanation(const String& content) {
    if (!mCurrentQuestion) return;
    if (!mCurrentAnswer) {
        mCurrentQuestion->setExplanation(content);
        return;
    }
    // An explanation written after each answer belongs to that answer; a single one after
    // several answers, none of which has one of its kind yet, belongs to the question.
    const QuizAnswers& answers = mCurrentQuestion->getAnswers();
    // Sound and text are checked separately, so a text explanation on an earlier answer does not
    // make a sound one count as given.
    bool already = common::FileType::isAudio(content) ? answers.hasExplanationAudio() : answers.hasExplanation();
    if (answers.size() == 1 || already) {
        mCurrentAnswer->setExplanation(content);
    } else {
        mCurrentQuestion->setExplanation(content);
    }
}

// Returns the answer that later lines refer to. Given aw with a text and then two aw lines with
// sounds, the first makes an answer, the second becomes its sound, and the third, finding the
// sound taken, makes a new answer.
std::shared_ptr<QuizAnswer> SfmParser::addAnswerContent(const std::shared_ptr<QuizQuestion>& question,
                                                        const std::shared_ptr<QuizAnswer>& answer,
                                                        const String& content, bool correct) {
    if (!question) return answer;
    // A sound line right after an answer line is that answer's sound.
    if (common::FileType::isAudio(content) && answer && !answer->hasAudio()) {
        answer->setAudioFilename(content);
        return answer;
    }
    return question->addAnswer(content, correct);
}

} // namespace rizezivor
