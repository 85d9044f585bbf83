#include "annotations/AnnotationManager.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "ios/AnnotationsManagerIOS.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

namespace app {

namespace {

AnnotationManager*& installedAnnotationManager() {
    static AnnotationManager* installed = nullptr;
    return installed;
}

}  // namespace

AnnotationManager& AnnotationManager::sharedInstance() {
    static AnnotationManager plain;
    AnnotationManager* installed = installedAnnotationManager();
    return installed ? *installed : plain;
}

void AnnotationManager::setSharedInstance(AnnotationManager* manager) { installedAnnotationManager() = manager; }

void AnnotationManager::addReferenceToAnnotation(rizezivor::Annotation& annotation, const BookCollection& collection) {
    if (annotation.hasReference()) return;
    auto book = collection.getCurrentBook();
    auto chapter = collection.getCurrentChapterOrIntroduction();
    if (!book || !chapter) return;
    annotation.setReference(std::make_shared<rizezivor::Reference>(collection.getBCId(), book->getBookId(),
                                                                   chapter->getChapterNumber(),
                                                                   annotation.getSectionId()));
}

void AnnotationManager::addReferenceToAnnotations(rizezivor::Annotations& annotations,
                                                  const BookCollection& collection) {
    for (const auto& annotation : annotations) {
        if (annotation) addReferenceToAnnotation(*annotation, collection);
    }
}

bool AnnotationManager::saveAnnotation(const BookCollection& collection, const Book& book,
                                       const std::shared_ptr<rizezivor::Chapter>& chapter,
                                       const rizezivor::Annotation&) {
    return writeChapter(collection, book, chapter);
}

bool AnnotationManager::saveAnnotations(const BookCollection& collection, const Book& book,
                                        const std::shared_ptr<rizezivor::Chapter>& chapter,
                                        const rizezivor::Annotations&) {
    return writeChapter(collection, book, chapter);
}

bool AnnotationManager::deleteAnnotations(const BookCollection& collection, const Book& book,
                                          const std::shared_ptr<rizezivor::Chapter>& chapter,
                                          const rizezivor::Annotations&) {
    return writeChapter(collection, book, chapter);
}

int AnnotationManager::getAnnotationIndex(const rizezivor::Annotations& bookmarks,
                                          const rizezivor::Annotations& links) const {
    return ios::AnnotationsManagerIOS::getAnnotationIndex(bookmarks, links);
}

bool AnnotationManager::writeChapter(const BookCollection& collection, const Book& book,
                                     const std::shared_ptr<rizezivor::Chapter>& chapter) {
    auto context = Vedodurod::sharedInstance();
    const auto& files = context ? context->getAnnotationsManager() : nullptr;
    auto libraryCollection = collection.getLibBookCollection();
    if (!files || !libraryCollection || !book.getLibBook() || !chapter) {
        KAV_LOG_WARNING(u"AnnotationManager: no annotation store for the chapter; its annotations are not saved");
        return false;
    }
    return files->saveAnnotationsForChapter(libraryCollection, book.getLibBook(), chapter);
}

}  // namespace app
