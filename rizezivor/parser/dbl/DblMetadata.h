#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/dbl/DblBookNames.h"
#include "rizezivor/parser/dbl/DblCopyright.h"
#include "rizezivor/parser/dbl/DblIdentification.h"
#include "rizezivor/parser/dbl/DblLanguage.h"
#include "rizezivor/parser/dbl/DblManifest.h"
#include "rizezivor/parser/dbl/DblPublications.h"

#include <memory>

namespace rizezivor {

/// The metadata.xml of a Digital Bible Library text bundle: its identification, language, book
/// names (in either of the format's two forms), publications, copyright and manifest.
class DblMetadata {
public:
    DblMetadata() = default;

    const common::String& getVersion() const noexcept { return mVersion; }
    void setVersion(const common::String& version) { mVersion = version; }
    DblIdentification& getIdentification() noexcept { return mIdentification; }
    DblBookNames& getBookNames() noexcept { return mBookNames; }
    const DblBookNames& getBookNames() const noexcept { return mBookNames; }
    DblLanguage& getLanguage() noexcept { return mLanguage; }
    DblPublications& getPublications() noexcept { return mPublications; }
    const DblPublications& getPublications() const noexcept { return mPublications; }
    DblCopyright& getCopyright() noexcept { return mCopyright; }
    DblManifest& getManifest() noexcept { return mManifest; }

    /// The names of the book with the code: the "bookNames" entry of that code, else the
    /// "names" entry that a publication's structure links to the code (the last publication
    /// that has such a link decides); null when neither gives one.
    std::shared_ptr<DblBookName> getBookNameFromCode(const common::String& code) const;

private:
    common::String mVersion{u""};
    DblIdentification mIdentification;
    DblBookNames mBookNames;
    DblLanguage mLanguage;
    DblPublications mPublications;
    DblCopyright mCopyright;
    DblManifest mManifest;
};

} // namespace rizezivor
