#pragma once

#include <memory>

namespace rizezivor {
class Annotation;
class Annotations;
class Chapter;
}  // namespace rizezivor

namespace app {

class Book;
class BookCollection;

/// The reader's annotation store as the chapter pages use it: references for new records,
/// saving and deleting a chapter's records, and synchronisation with an online database.
///
/// Its least form keeps the records in the chapter's annotation file (rewritten whole through
/// the context's annotation files manager, so a record removed from the chapter is deleted by
/// the same rewrite); there is no local database and no online database to synchronise with.
/// The one store is installed process-wide; tests install their own. Main thread only.
class AnnotationManager {
public:
    virtual ~AnnotationManager() = default;

    /// The store installed now (a plain one until another is installed).
    static AnnotationManager& sharedInstance();
    /// Installs the store (the caller keeps it alive); nullptr puts the plain one back.
    static void setSharedInstance(AnnotationManager* manager);

    /// Gives an annotation without a reference one built from the collection id, its current
    /// book and chapter, with the section id as verses; nothing without a current chapter.
    virtual void addReferenceToAnnotation(rizezivor::Annotation& annotation, const BookCollection& collection);
    virtual void addReferenceToAnnotations(rizezivor::Annotations& annotations, const BookCollection& collection);
    /// Stores the chapter's records after the annotations were added to it; false (logged) when
    /// the chapter's file could not be written.
    virtual bool saveAnnotation(const BookCollection& collection, const Book& book,
                                const std::shared_ptr<rizezivor::Chapter>& chapter,
                                const rizezivor::Annotation& annotation);
    virtual bool saveAnnotations(const BookCollection& collection, const Book& book,
                                 const std::shared_ptr<rizezivor::Chapter>& chapter,
                                 const rizezivor::Annotations& annotations);
    /// Removes the records from the store after they were taken from the chapter.
    virtual bool deleteAnnotations(const BookCollection& collection, const Book& book,
                                   const std::shared_ptr<rizezivor::Chapter>& chapter,
                                   const rizezivor::Annotations& annotations);
    /// The index among the link annotations of the section's bookmark (the first of
    /// `bookmarks`); negative when it is not there.
    virtual int getAnnotationIndex(const rizezivor::Annotations& bookmarks, const rizezivor::Annotations& links) const;
    /// Merges local and online records when a reader is signed in to an online database;
    /// there is none here, so nothing happens.
    virtual void synchronizeAnnotationsWithServerDatabase() {}

protected:
    /// Rewrites the chapter's annotation file from the chapter's records.
    virtual bool writeChapter(const BookCollection& collection, const Book& book,
                              const std::shared_ptr<rizezivor::Chapter>& chapter);
};

}  // namespace app
