#pragma once

#include "common/text/String.h"
#include "common/writingsystem/TextDirection.h"

namespace common {

/// The settings of the progressive web app built from the same project: where it is
/// published and what its manifest says.
class PwaSettings {
public:
    PwaSettings() = default;

    bool isUseDefaultRepository() const { return mUseDefaultRepository; }
    void setUseDefaultRepository(bool useDefault) { mUseDefaultRepository = useDefault; }

    const String& getRepositoryUrl() const { return mRepositoryUrl; }
    void setRepositoryUrl(const String& url) { mRepositoryUrl = url; }
    const String& getRepositoryBranch() const { return mRepositoryBranch; }
    void setRepositoryBranch(const String& branch) { mRepositoryBranch = branch; }
    const String& getName() const { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getShortName() const { return mShortName; }
    void setShortName(const String& name) { mShortName = name; }
    const String& getDescription() const { return mDescription; }
    void setDescription(const String& description) { mDescription = description; }
    const String& getSubDirectory() const { return mSubDirectory; }
    void setSubDirectory(const String& directory) { mSubDirectory = directory; }

    // True when the field is not blank.
    bool hasRepositoryUrl() const;
    bool hasRepositoryBranch() const;
    bool hasName() const;
    bool hasShortName() const;
    bool hasDescription() const;
    bool hasSubDirectory() const;

    const String& getLanguageCode() const { return mLanguageCode; }
    void setLanguageCode(const String& code) { mLanguageCode = code; }
    /// The direction of the manifest texts.
    TextDirection getTextDirection() const { return mTextDirection; }
    void setTextDirection(TextDirection direction) { mTextDirection = direction; }
    const String& getPlayLink() const { return mPlayLink; }
    void setPlayLink(const String& link) { mPlayLink = link; }
    const String& getAppStoreLink() const { return mAppStoreLink; }
    void setAppStoreLink(const String& link) { mAppStoreLink = link; }

    /// True when the name, the short name or the description is set.
    bool hasManifest() const;
    /// True when none of repository URL and branch, name, short name, description and
    /// sub-directory is set; the flag, language, direction and store links do not count.
    bool isEmpty() const;

private:
    bool mUseDefaultRepository = true;
    String mRepositoryUrl;
    String mRepositoryBranch;
    String mName;
    String mShortName;
    String mDescription;
    String mLanguageCode;
    TextDirection mTextDirection = TextDirection::LEFT_TO_RIGHT;
    String mSubDirectory;
    String mPlayLink;
    String mAppStoreLink;
};

} // namespace common
