// Sidebars, picture-story pages and quiz books: the SFM lines that do not become ordinary
// chapter elements.
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/features/Features.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/quiz/Quiz.h"

#include <cmath>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// Four numbers (left, top, width, height) separated by white space; none otherwise.
std::shared_ptr<common::ImageRect> parseRect(const String& text) {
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
        if (std::isnan(number)) return nullptr;
        numbers.push_back(number);
    }
    if (numbers.size() != 4) return nullptr;
    return std::make_shared<common::ImageRect>(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

void SfmParser::processSidebarMarker(const String& marker, const String& content, const String& index) {
    if (marker.equalsIgnoreCase(String(u"esb"))) {
        if (!mCurrentChapter) return;
        auto sidebar = std::make_shared<Sidebar>(content);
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
    if (!mCurrentChapter->hasImageMotion()) mCurrentChapter->setImageMotion(std::make_shared<common::ImageMotion>());
    auto& motion = *mCurrentChapter->getImageMotion();
    if (start && !motion.hasStartRect()) motion.setStartRect(parseRect(content.trim()));
    if (!start && !motion.hasEndRect()) motion.setEndRect(parseRect(content.trim()));
}

void SfmParser::processQuizMarker(Book& book, const String& marker, const String& content,
                                  const String& /*index*/) {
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
    } else if (name == u"sb") {
        quiz.getFeatures().addOrModify(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE), content);
    } else if (name == u"sa") {
        quiz.getFeatures().addOrModify(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_AFTER), content);
    } else if (name == u"ra") {
        quiz.getRightAnswerAudioFilenames().push_back(content);
    } else if (name == u"wa") {
        quiz.getWrongAnswerAudioFilenames().push_back(content);
    } else if (name == u"pm") {
        auto passMark = quiz.getFeatures().get(String(Quiz::FEATURE_PASS_MARK));
        if (!passMark) quiz.getFeatures().add(String(Quiz::FEATURE_PASS_MARK), content);
    }
    // Questions, answers, explanations and score commentaries wait for a quiz model that
    // holds them.
}

} // namespace rizezivor
