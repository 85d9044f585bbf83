/*
 * Moves annotations between chapter objects and their files in one folder, and turns them into
 * text for sharing. Loading and saving a chapter both get the path from
 * getAnnotationsFilenameWithPath and leave the disk work to ReaderDataFiles, while
 * loadAllAnnotations goes by the folder listing and needs no chapter. A null String means that
 * there is no usable path, and each caller tests for it before going on. The load, read and save
 * methods check for the main thread before their file work.
 */
#include "ios/AnnotationsManagerIOS.h"

#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringFormatter.h"
#include "ios/FileManagerIOS.h"
#include "ios/ReaderDataFiles.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

namespace ios {

using common::String;
using common::StringList;

namespace {

// Gives the label that is passed to ReaderDataFiles, such as
// "AnnotationsManagerIOS::loadAllAnnotations", so each method passes its own name.
std::string where(const char* function) { return std::string("AnnotationsManagerIOS::") + function; }

// Ids become parts of one file name, so each must be a plain name part of its own.
bool idIsPlain(const String& id, const char* what) {
    if (ReaderDataFiles::isPlainFileName(id)) return true;
    KAV_LOG_ERROR(std::string("refused ") + what + " id for an annotations file name: " + id.toUtf8());
    return false;
}

}  // namespace

// The folder path is stored as given and tested again at each use, so a path set later through
// setSupportDirectoryPath counts from the next call on.
AnnotationsManagerIOS::AnnotationsManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library,
                                             std::shared_ptr<FileManagerIOS> fileManager, const String& assetsPath,
                                             const String& supportDirectoryPath)
    : mLibrary(std::move(library)),
      mFileManager(std::move(fileManager)),
      mAssetsPath(assetsPath),
      mSupportDirectoryPath(supportDirectoryPath) {}

AnnotationsManagerIOS::~AnnotationsManagerIOS() = default;

String AnnotationsManagerIOS::getFullAnnotationsFilename(const String& filename) const {
    return ReaderDataFiles::join(mSupportDirectoryPath, filename, where("getFullAnnotationsFilename"));
}

String AnnotationsManagerIOS::getAnnotationsFilenameWithPath(
    const std::shared_ptr<rizezivor::BookCollection>& collection, const std::shared_ptr<rizezivor::Book>& book,
    const std::shared_ptr<rizezivor::Chapter>& chapter) const {
    // The pointers are tested first because the lines below dereference them. Callers rely on this
    // too: a path that is not null proves that collection, book and chapter are all set.
    if (!collection || !book || !chapter || mSupportDirectoryPath.isNull()) return String();
    // Each id is checked before the name is put together, since a separator inside one id could no
    // longer be told apart afterwards. When both ids are bad, only the collection is logged,
    // because the test stops at the first refusal.
    if (!idIsPlain(collection->getId(), "collection") || !idIsPlain(book->getBookId(), "book")) return String();
    // The chapter's part has no check of its own here; the finished name as a whole still passes
    // through the join in getFullAnnotationsFilename.
    return getFullAnnotationsFilename(rizezivor::AnnotationsWriter::getAnnotationsFilename(*collection, *book, *chapter));
}

// The optional keeps a listing that gave no result apart from an empty one, so test it before
// going through the names.
std::optional<StringList> AnnotationsManagerIOS::getAnnotationFilenames() const {
    return ReaderDataFiles::listDataFiles(mSupportDirectoryPath);
}

void AnnotationsManagerIOS::loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                      const std::shared_ptr<rizezivor::Book>& book,
                                                      const std::shared_ptr<rizezivor::Chapter>& chapter) {
    ReaderDataFiles::checkMainThread(where("loadAnnotationsForChapter"));
    const String path = getAnnotationsFilenameWithPath(collection, book, chapter);
    // A chapter without a file keeps whatever annotations it already holds; they are not cleared
    // here.
    if (path.isNull() || !common::FileUtilsCommon::fileExists(path)) return;
    // Reading goes into a new list that then replaces the chapter's own. The parser adds to the
    // list it is given, so reading into the existing list would double the annotations on a second
    // load.
    auto annotations = std::make_shared<rizezivor::Annotations>();
    // The result is not looked at: when the file is only partly readable, the chapter still gets
    // the annotations that were read.
    readAnnotationsFromFile(annotations, path);
    chapter->setAnnotations(std::move(annotations));
}

void AnnotationsManagerIOS::loadAnnotationsForChapters(
    const std::shared_ptr<rizezivor::BookCollection>& collection, const std::shared_ptr<rizezivor::Book>& book,
    const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters) {
    // A null chapter in the vector gives a null path and is passed over, and the chapters after it
    // are still loaded.
    for (const auto& chapter : chapters) loadAnnotationsForChapter(collection, book, chapter);
}

// Adds to the caller's list and never empties it; loadAllAnnotations depends on this to gather
// many files into one list. False does not mean that the list is unchanged.
bool AnnotationsManagerIOS::readAnnotationsFromFile(const std::shared_ptr<rizezivor::Annotations>& annotations,
                                                    const String& path) {
    ReaderDataFiles::checkMainThread(where("readAnnotationsFromFile"));
    if (!annotations || path.isNull()) return false;
    rizezivor::AnnotationsParser parser;
    parser.setAnnotations(annotations);
    return ReaderDataFiles::readAndParse(parser, path);
}

std::shared_ptr<rizezivor::Annotations> AnnotationsManagerIOS::loadAllAnnotations() {
    ReaderDataFiles::checkMainThread(where("loadAllAnnotations"));
    auto annotations = std::make_shared<rizezivor::Annotations>();
    const std::optional<StringList> names = getAnnotationFilenames();
    // Without a listing the caller gets an empty list, not null, so the result can be used without
    // a test.
    if (!names) return annotations;
    for (const String& name : *names) {
        const String path = getFullAnnotationsFilename(name);
        // A name that the join refuses is skipped, and a file that fails to read does not stop the
        // loop, so one damaged file does not hide the annotations of the others.
        if (!path.isNull()) readAnnotationsFromFile(annotations, path);
    }
    return annotations;
}

bool AnnotationsManagerIOS::saveAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                      const std::shared_ptr<rizezivor::Book>& book,
                                                      const std::shared_ptr<rizezivor::Chapter>& chapter) {
    ReaderDataFiles::checkMainThread(where("saveAnnotationsForChapter"));
    // getAnnotationsFilenameWithPath would give null for this case too, but without a message;
    // testing it here puts the lost save in the log.
    if (mSupportDirectoryPath.isNull()) {
        KAV_LOG_ERROR("no annotations folder: the annotations are not saved");
        return false;
    }
    const String path = getAnnotationsFilenameWithPath(collection, book, chapter);
    // Also covers a null collection, book or chapter, which is why the lines below can dereference
    // them.
    if (path.isNull()) return false;
    // Removing the file matters: if the old one stayed after the last annotation was deleted, the
    // next load would bring the deleted annotations back.
    if (!chapter->hasAnnotations()) return ReaderDataFiles::remove(path);
    rizezivor::AnnotationsWriter writer;
    return ReaderDataFiles::write(mFileManager.get(), path, writer.getAnnotationsXml(*collection, *book, *chapter));
}

// With one writer line "A", the app name "App" and the version line "Version 1.2", the result is
// "App\nVersion 1.2\nA\n". Without a library the first two lines are still there, but empty.
String AnnotationsManagerIOS::getAnnotationStrings(const rizezivor::Annotations& annotations,
                                                   rizezivor::AnnotationsDisplayWriter& writer) const {
    StringList lines =
        writer.getStringsForSharingAnnotations(annotations, rizezivor::AnnotationsDisplayWriter::DO_NOT_SHOW_DATE);
    String appName(u"");
    String versionLine(u"");
    if (mLibrary) {
        appName = common::StringUtils::nullToEmpty(mLibrary->getAppName());
        // The interface text is a translation: fill it with the formatter, never printf.
        const String pattern = rizezivor::FactoryCommon::getString(String(u"Version_Number"));
        // When the formatter gives no value, the pattern itself is used unfilled, so the version
        // line is still filled from the translation.
        versionLine = common::StringFormatter::format(common::StringUtils::nullToEmpty(pattern),
                                                      {common::StringUtils::nullToEmpty(mLibrary->getVersionName())})
                          .value_or(common::StringUtils::nullToEmpty(pattern));
    }
    // Both lines go in at the front, so the version line must be inserted before the app name for
    // the name to end up on top.
    lines.insert(lines.begin(), versionLine);
    lines.insert(lines.begin(), appName);
    // The empty last element makes the joined text end in a line end.
    lines.emplace_back(u"");
    return common::StringUtils::joinStrings(lines, String(u"\n"));
}

String AnnotationsManagerIOS::getAnnotationText(const rizezivor::Annotation& annotation,
                                                rizezivor::AnnotationsDisplayWriter& writer) const {
    return writer.getStringForSharingAnnotation(annotation, rizezivor::AnnotationsDisplayWriter::DO_NOT_SHOW_DATE);
}

std::optional<rizezivor::AnnotationType> AnnotationsManagerIOS::getType(const String& text) {
    return rizezivor::AnnotationType::fromString(text);
}

std::optional<rizezivor::AnnotationSortOrder> AnnotationsManagerIOS::getSortOrder(const String& text) {
    return rizezivor::AnnotationSortOrder::fromString(text);
}

// Changes the caller's list in place and hands back the same pointer, not a copy. If either
// argument is null nothing is removed, and a null list comes back as null.
std::shared_ptr<rizezivor::Annotations> AnnotationsManagerIOS::removeAnnotation(
    const std::shared_ptr<rizezivor::Annotation>& annotation,
    const std::shared_ptr<rizezivor::Annotations>& annotations) {
    if (annotations && annotation) annotations->remove(annotation.get());
    return annotations;
}

// Only the first annotation of `a` counts. If its section id is "s2" and the ids in `b` are "s1",
// "s2", "s2", the result is 1.
int AnnotationsManagerIOS::getAnnotationIndex(const rizezivor::Annotations& a, const rizezivor::Annotations& b) {
    // Must come before get(0), which needs at least one annotation.
    if (a.isEmpty()) return -1;
    const String& wanted = a.get(0)->getSectionId();
    for (int i = 0; i < b.size(); ++i) {
        const String& sectionId = b.get(i)->getSectionId();
        // Two absent ids count as equal; String equality already keeps null apart from "".
        if (sectionId == wanted) return i;
    }
    return -1;
}

}  // namespace ios
