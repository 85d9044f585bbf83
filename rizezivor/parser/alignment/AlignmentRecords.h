/*
 * Holds what both readers produce: a document owns groups, a group owns its meta block, document
 * references, roles and records, and a record owns two token lists. The readers build each part on
 * its own and then move it into its owner. Text setters turn null into "", the same value the
 * fields start with, so an unset member and one set to null look alike. Many getters return
 * references into the owner, through which the readers fill or replace parts in place; such
 * references and the pointers from lookups depend on the owner staying alive and its lists not
 * growing.
 */
#pragma once

// The records of a word-alignment document, plain values owned by their document.

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/alignment/AlignmentToken.h"

#include <vector>

namespace rizezivor {

namespace alignmentdetail {
// Only null is changed; blank text passes through as it is, which is why the has... checks test
// for blank rather than for empty.
inline common::String text(const common::String& value) { return value.isNull() ? common::String(u"") : value; }
} // namespace alignmentdetail

/// Source and target tokens in document order; the base of records and non-equivalent lists.
class AlignmentTokenPairs {
public:
    // The stream reader assigns a whole finished list through this reference instead of adding
    // token by token.
    std::vector<AlignmentToken>& getSourceTokens() noexcept { return mSource; }
    const std::vector<AlignmentToken>& getSourceTokens() const noexcept { return mSource; }
    // Takes the token by value so that a caller can move it in. Growth of the list can move the
    // tokens elsewhere, which ends pointers obtained from getTokenWithId.
    void addSourceToken(AlignmentToken token) { mSource.push_back(std::move(token)); }
    std::vector<AlignmentToken>& getTargetTokens() noexcept { return mTarget; }
    const std::vector<AlignmentToken>& getTargetTokens() const noexcept { return mTarget; }
    void addTargetToken(AlignmentToken token) { mTarget.push_back(std::move(token)); }

private:
    std::vector<AlignmentToken> mSource;
    std::vector<AlignmentToken> mTarget;
};

using AlignmentNonEquivalent = AlignmentTokenPairs;

/// One alignment record: which source tokens correspond to which target tokens.
class AlignmentRecord : public AlignmentTokenPairs {
public:
    /// The first token of the list with exactly that id; null when none.
    static AlignmentToken* getTokenWithId(std::vector<AlignmentToken>& tokens, const common::String& id) {
        if (id.isNull()) return nullptr;  // a token's id is never null
        // A linear search in document order, so with ids a, b, a the lookup of a gives the first
        // token and the last one is out of reach. The stream reader's own marking stops at the
        // first match too, and the two must agree.
        for (auto& token : tokens) {
            if (token.idEquals(id.view())) return &token;
        }
        return nullptr;
    }
    // The pointer leads into this record's list, so a change such as setSecondary lands in the
    // record itself. It must not be kept across addSourceToken.
    AlignmentToken* getSourceTokenWithId(const common::String& id) { return getTokenWithId(getSourceTokens(), id); }
    AlignmentToken* getTargetTokenWithId(const common::String& id) { return getTokenWithId(getTargetTokens(), id); }
};

/// The language model that made an alignment.
class AlignmentLlmInfo {
public:
    const common::String& getProvider() const noexcept { return mProvider; }
    void setProvider(const common::String& value) { mProvider = alignmentdetail::text(value); }
    const common::String& getModel() const noexcept { return mModel; }
    void setModel(const common::String& value) { mModel = alignmentdetail::text(value); }
    // False for a model of spaces only, although getModel still returns those spaces.
    bool hasModel() const { return common::StringUtils::isNotBlank(mModel); }
    const common::String& getReasoningEffort() const noexcept { return mReasoningEffort; }
    void setReasoningEffort(const common::String& value) { mReasoningEffort = alignmentdetail::text(value); }

private:
    common::String mProvider{u""};
    common::String mModel{u""};
    common::String mReasoningEffort{u""};
};

/// One aligned document: its versification scheme and id.
class AlignmentDocumentRef {
public:
    const common::String& getScheme() const noexcept { return mScheme; }
    void setScheme(const common::String& value) { mScheme = alignmentdetail::text(value); }
    const common::String& getDocId() const noexcept { return mDocId; }
    void setDocId(const common::String& value) { mDocId = alignmentdetail::text(value); }
    // The id is stored untrimmed, so this can be false while getDocId is not empty.
    bool hasDocId() const { return common::StringUtils::isNotBlank(mDocId); }

private:
    common::String mScheme{u""};
    common::String mDocId{u""};
};

/// A group's meta block.
class AlignmentGroupMeta {
public:
    const common::String& getCreator() const noexcept { return mCreator; }
    void setCreator(const common::String& value) { mCreator = alignmentdetail::text(value); }
    bool hasCreator() const { return common::StringUtils::isNotBlank(mCreator); }
    const common::String& getConformsTo() const noexcept { return mConformsTo; }
    void setConformsTo(const common::String& value) { mConformsTo = alignmentdetail::text(value); }
    // Returns the block for filling in place; parseGroupMeta writes the members of "llm" straight
    // into it.
    AlignmentLlmInfo& getLlm() noexcept { return mLlm; }
    AlignmentLlmInfo& getRetryLlm() noexcept { return mRetryLlm; }
    AlignmentNonEquivalent& getNonEquivalent() noexcept { return mNonEquivalent; }

private:
    common::String mCreator{u""};
    common::String mConformsTo{u""};
    AlignmentLlmInfo mLlm;
    // Has the same initial state whether "retry_llm" was absent or an empty object; hasModel tells
    // whether a model was named.
    AlignmentLlmInfo mRetryLlm;
    AlignmentNonEquivalent mNonEquivalent;
};

/// One alignment group: the documents it aligns, their roles and its records.
class AlignmentGroup {
public:
    const common::String& getType() const noexcept { return mType; }
    void setType(const common::String& value) { mType = alignmentdetail::text(value); }
    AlignmentGroupMeta& getMeta() noexcept { return mMeta; }
    std::vector<AlignmentDocumentRef>& getDocuments() noexcept { return mDocuments; }
    void addDocument(AlignmentDocumentRef document) { mDocuments.push_back(std::move(document)); }
    std::vector<common::String>& getRoles() noexcept { return mRoles; }
    // Stores the role as given, without the change from null to "" that the text setters make.
    void addRole(const common::String& role) { mRoles.push_back(role); }
    // The stream reader replaces this whole list after parseGroup has built the rest of the group.
    std::vector<AlignmentRecord>& getRecords() noexcept { return mRecords; }
    void addRecord(AlignmentRecord record) { mRecords.push_back(std::move(record)); }

private:
    common::String mType{u""};
    AlignmentGroupMeta mMeta;
    std::vector<AlignmentDocumentRef> mDocuments;
    std::vector<common::String> mRoles;
    std::vector<AlignmentRecord> mRecords;
};

/// A word-alignment document: its format, version and groups.
class AlignmentDocument {
public:
    const common::String& getFormat() const noexcept { return mFormat; }
    void setFormat(const common::String& value) { mFormat = alignmentdetail::text(value); }
    const common::String& getVersion() const noexcept { return mVersion; }
    void setVersion(const common::String& value) { mVersion = alignmentdetail::text(value); }
    // Compares without regard to case, so "Alignment" counts. The initial "" does not match, so
    // the empty document returned for unreadable text gives false.
    bool isAlignment() const { return mFormat.equalsIgnoreCase(common::String(u"alignment")); }
    std::vector<AlignmentGroup>& getGroups() noexcept { return mGroups; }
    void addGroup(AlignmentGroup group) { mGroups.push_back(std::move(group)); }
    // Null when there are no groups. Otherwise the pointer leads into the list, and a later
    // addGroup can make it invalid.
    AlignmentGroup* getFirstGroup() noexcept { return mGroups.empty() ? nullptr : &mGroups.front(); }

private:
    common::String mFormat{u""};
    common::String mVersion{u""};
    std::vector<AlignmentGroup> mGroups;
};

} // namespace rizezivor
