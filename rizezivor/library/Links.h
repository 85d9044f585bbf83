#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/CommonLinks.h"
#include "common/text/String.h"
#include "rizezivor/library/CrossRef.h"
#include "rizezivor/library/Footnote.h"
#include "rizezivor/library/References.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {

class Annotation;
class Annotations;
class Book;

/// The link lists of one written page: the page's link codes carry positions in these
/// lists. Every list is absent until its first get or add; has-tests never create one.
/// Pictures and videos are the lists of the common base.
class Links : public common::CommonLinks {
public:
    using Footnotes = common::ObjectList<Footnote>;
    using CrossRefs = common::ObjectList<CrossRef>;

    Links() = default;

    /// Empties every list that exists, the base's pictures and videos too; absent lists stay
    /// absent.
    void clear() override;

    int addFootnote(const common::String& caller, const common::String& text, const std::shared_ptr<Book>& book);
    int addExtendedFootnote(const common::String& caller, const common::String& text,
                            const std::shared_ptr<Book>& book);
    int addCrossReference(const common::String& text, const std::shared_ptr<Book>& book);
    int addExtendedCrossReference(const common::String& text, const std::shared_ptr<Book>& book);
    int addAnnotation(const std::shared_ptr<Annotation>& annotation);
    void addGlossaryEntryIdIfNotAlready(std::int32_t id);

    std::shared_ptr<Footnote> getFootnote(int position) const;
    common::String getFootnoteText(int position) const;
    std::shared_ptr<Footnote> getExtendedFootnote(int position) const;
    common::String getExtendedFootnoteText(int position) const;
    std::shared_ptr<CrossRef> getCrossReference(int position) const;
    std::shared_ptr<CrossRef> getExtendedCrossReference(int position) const;
    std::shared_ptr<Reference> getRizezivorReference(int position) const;

    Footnotes& getFootnotes();
    Footnotes& getExtendedFootnotes();
    CrossRefs& getCrossRefs();
    CrossRefs& getExtendedCrossRefs();
    std::vector<std::int32_t>& getGlossaryEntryIds();
    /// The page's scripture references; writers append with References::addReference.
    References& getRizezivorRefs();
    Annotations& getAnnotations();

    bool hasFootnotes() const noexcept;
    bool hasExtendedFootnotes() const noexcept;
    bool hasCrossRefs() const noexcept;
    bool hasExtendedCrossRefs() const noexcept;
    bool hasGlossaryEntryIds() const noexcept;

    void clearFootnotes();
    void clearExtendedFootnotes();
    void clearCrossRefs();
    void clearExtendedCrossRefs();
    void clearRizezivorRefs();
    void clearGlossaryEntryIds();
    void clearAnnotations();

private:
    std::unique_ptr<Footnotes> mFootnotes;
    std::unique_ptr<Footnotes> mExtendedFootnotes;
    std::unique_ptr<CrossRefs> mCrossRefs;
    std::unique_ptr<CrossRefs> mExtendedCrossRefs;
    std::unique_ptr<std::vector<std::int32_t>> mGlossaryEntryIds;
    std::unique_ptr<References> mRizezivorRefs;
    std::shared_ptr<Annotations> mAnnotations;
};

} // namespace rizezivor
