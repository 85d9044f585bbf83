#pragma once

#include <memory>

#include "common/text/String.h"
#include "rizezivor/annotations/AnnotationSortOrder.h"
#include "rizezivor/annotations/AnnotationType.h"

#include <optional>
#include <vector>

namespace rizezivor {
class Book;
class BookCollection;
class Chapter;
}  // namespace rizezivor

namespace rizezivor {
class Annotation;
class Annotations;
class AnnotationsDisplayWriter;
class AppLibrary;
}  // namespace rizezivor

namespace ios {
class FileManagerIOS;
}  // namespace ios

namespace ios {

/// The per-chapter annotation files of the reader (one XML file per chapter in the
/// annotations folder), read into the chapters and written back atomically.
class AnnotationsManagerIOS {
public:
    virtual ~AnnotationsManagerIOS();

    /// Reads the chapter's annotation file into the chapter, when there is one.
    virtual void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                           const std::shared_ptr<rizezivor::Book>& book,
                                           const std::shared_ptr<rizezivor::Chapter>& chapter);
    /// Reads the annotations of each of the book's chapters given, as loadAnnotationsForChapter
    /// does one by one; a manager with a store to open may hold it open for the whole run.
    virtual void loadAnnotationsForChapters(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                            const std::shared_ptr<rizezivor::Book>& book,
                                            const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters);

    /// A manager without folder: reads and saves do nothing.
    AnnotationsManagerIOS() = default;
    /// A support-directory path that is null means the folder could not be made: nothing is
    /// then read or written.
    AnnotationsManagerIOS(std::shared_ptr<rizezivor::AppLibrary> library, std::shared_ptr<FileManagerIOS> fileManager,
                          const common::String& assetsPath, const common::String& supportDirectoryPath);

    void setAssetsPath(const common::String& assetsPath) { mAssetsPath = assetsPath; }
    void setSupportDirectoryPath(const common::String& path) { mSupportDirectoryPath = path; }
    const common::String& getAnnotationsFolder() const noexcept { return mSupportDirectoryPath; }

    /// The folder joined with the name; null when there is no folder or the name is not one
    /// plain file name (empty, ".", "..", holding "/", "\\" or a control character).
    common::String getFullAnnotationsFilename(const common::String& filename) const;
    /// The full path of the chapter's file; null (logged) when there is no folder or a
    /// collection or book id could lead outside it.
    common::String getAnnotationsFilenameWithPath(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                                  const std::shared_ptr<rizezivor::Book>& book,
                                                  const std::shared_ptr<rizezivor::Chapter>& chapter) const;
    /// Names of the regular annotation files of the folder, sorted; none when the folder does
    /// not exist. Temporary files of an unfinished replacement are left out.
    std::optional<common::StringList> getAnnotationFilenames() const;

    /// Adds the annotations of the file to the list. False when the file could not be read
    /// whole or did not parse (whatever was read is still added); a file that did not parse
    /// is first copied into the "Damaged" folder beside the annotations folder.
    bool readAnnotationsFromFile(const std::shared_ptr<rizezivor::Annotations>& annotations,
                                 const common::String& path);
    /// A new list with the annotations of every file of the folder.
    std::shared_ptr<rizezivor::Annotations> loadAllAnnotations();
    /// Replaces the chapter's file with its annotations, or removes the file when the chapter
    /// has none. False (logged) when the file could not be written or removed.
    bool saveAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                   const std::shared_ptr<rizezivor::Book>& book,
                                   const std::shared_ptr<rizezivor::Chapter>& chapter);

    /// The sharing text of a list: app name, version line, the writer's lines, a final line end.
    common::String getAnnotationStrings(const rizezivor::Annotations& annotations,
                                        rizezivor::AnnotationsDisplayWriter& writer) const;
    /// The sharing text of one annotation, without its date.
    common::String getAnnotationText(const rizezivor::Annotation& annotation,
                                     rizezivor::AnnotationsDisplayWriter& writer) const;

    static std::optional<rizezivor::AnnotationType> getType(const common::String& text);
    static std::optional<rizezivor::AnnotationSortOrder> getSortOrder(const common::String& text);
    /// Removes the annotation (the same object) from the list and returns the list.
    static std::shared_ptr<rizezivor::Annotations> removeAnnotation(
        const std::shared_ptr<rizezivor::Annotation>& annotation,
        const std::shared_ptr<rizezivor::Annotations>& annotations);
    /// The index in `b` of the first annotation whose section id equals that of the first
    /// annotation of `a` (two absent ids are equal); -1 when there is none or `a` is empty.
    static int getAnnotationIndex(const rizezivor::Annotations& a, const rizezivor::Annotations& b);

private:
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<FileManagerIOS> mFileManager;
    common::String mAssetsPath;
    common::String mSupportDirectoryPath;
};

}  // namespace ios
