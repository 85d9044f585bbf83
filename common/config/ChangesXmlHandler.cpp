/*
 * Turns the start and end events of a rules document into entries of a shared list. The start of a
 * "change" element appends a rule and keeps it as the current one; the end events of the elements
 * inside fill in its texts, and the end of "change" lets it go. Because the rule is in the list
 * from the start, a parse that stops half-way leaves it there with the texts read so far. The list
 * must be set before the first "change" element arrives.
 */
#include "common/config/ChangesXmlHandler.h"

#include "common/text/Exceptions.h"

namespace common {

void ChangesXmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tag == u"change") {
        // Checked here rather than at the start of the document, so a document with no "change"
        // element needs no list.
        if (!mChanges) throw NullPointerException("no list of changes to read into");
        mCurrentChange = mChanges->add(attributes.getValue(String(u"name")));
    } else if (tag == u"name") {
        // The end event brings only the tag and its text, so the language has to be remembered
        // from the start event until the name is stored.
        mCurrentLanguage = attributes.getValue(String(u"lang"));
    }
}

void ChangesXmlHandler::onEndElement(const String& tag, const String& text) {
    if (tag == u"change") {
        // Drops only this handler's hold on the rule; the list keeps it. Clearing the pointer is
        // also what makes later elements outside a "change" count as outside.
        mCurrentChange.reset();
        return;
    }
    // No open rule means the element stands outside any "change", so its text has nowhere to go.
    if (!mCurrentChange) return;
    if (tag == u"name") {
        // Uses the language of the latest "name" start tag, so several "name" elements in one rule
        // can each set their own language.
        mCurrentChange->setName(mCurrentLanguage, text);
    } else if (tag == u"find") {
        mCurrentChange->setFind(text);
    } else if (tag == u"replace") {
        mCurrentChange->setReplace(text);
    }
}

} // namespace common
