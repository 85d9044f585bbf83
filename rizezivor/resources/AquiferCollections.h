#pragma once

#include "common/text/String.h"
#include "rizezivor/resources/ResourceType.h"

#include <vector>

namespace rizezivor {

/// The fixed table of the online resource collections known by their collection codes: names,
/// resource type, source kind ("api" or "github") and the GitHub location. Codes are compared
/// without regard to letter case; a null or unknown code finds no row. Read-only, any thread.
class AquiferCollections {
public:
    inline static const common::String BIBLICA_STUDY_NOTES{u"BiblicaStudyNotes"};
    inline static const common::String BIBLICA_STUDY_NOTES_KEY_TERMS{u"BiblicaStudyNotesKeyTerms"};
    inline static const common::String TYNDALE_STUDY_NOTES{u"TyndaleStudyNotes"};
    inline static const common::String AQUIFER_OPEN_STUDY_NOTES{u"AquiferOpenStudyNotes"};
    inline static const common::String KAV_OPEN_TRANSLATORS_NOTES{u"KAVOpenTranslatorsNotes"};
    inline static const common::String UW_TRANSLATION_NOTES{u"UWTranslationNotes"};
    inline static const common::String SOURCE_API{u"api"};
    inline static const common::String SOURCE_GITHUB{u"github"};

    AquiferCollections() = default;

    /// Null when no row matches.
    static common::String getCollectionDisplayName(const common::String& code);
    static common::String getCollectionShortName(const common::String& code);
    /// The row's type; CUSTOM when no row matches.
    static ResourceType getCollectionResourceType(const common::String& code);
    /// The row's source kind; "api" when no row matches.
    static common::String getCollectionSourceType(const common::String& code);
    static bool isGitHubSourced(const common::String& code);
    /// Parts of the GitHub location "owner/repository[/base path]"; empty texts when missing.
    static common::String getCollectionGitHubOwner(const common::String& code);
    static common::String getCollectionGitHubRepo(const common::String& code);
    static common::String getCollectionGitHubBasePath(const common::String& code);

private:
    static constexpr int COLUMN_CODE = 0;
    static constexpr int COLUMN_DISPLAY_NAME = 1;
    static constexpr int COLUMN_SHORT_NAME = 2;
    static constexpr int COLUMN_RESOURCE_TYPE = 3;
    static constexpr int COLUMN_SOURCE_TYPE = 4;
    static constexpr int COLUMN_GITHUB_LOCATION = 5;

    static common::String getColumn(const common::String& code, int column);
    /// At most three parts: the third keeps any further "/"; empty parts stay.
    static std::vector<common::String> splitGitHubLocation(const common::String& code);
    static common::String part(const common::String& code, std::size_t index);
};

} // namespace rizezivor
