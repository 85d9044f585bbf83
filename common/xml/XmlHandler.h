#pragma once

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"
#include "common/xml/XmlLocator.h"

#include <utility>

namespace common {

/// Base of the content handler of every XML reader.
///
/// The XML reader delivers its events to startDocument, startElement, characters,
/// endElement and endDocument. This base keeps the stack of open elements and gathers
/// element text, and hands each element to the two hooks that a subclass supplies:
/// onStartElement (the element is already on the stack; getElementValue still holds the
/// text in front of it) and onEndElement (with the text since the element's last child
/// ended, untrimmed). Element names are the qualified names as written, prefix included.
/// Subclasses override startDocument and endDocument to prepare and finish their model,
/// and work through the hooks rather than the element and character events.
///
/// An error thrown from a hook ends the parse as a failure that carries its message.
class XmlHandler {
public:
    XmlHandler();
    virtual ~XmlHandler();

    XmlHandler(const XmlHandler&) = delete;
    XmlHandler& operator=(const XmlHandler&) = delete;

    /// First event of a document; does nothing here.
    virtual void startDocument();
    /// Last event of a well-formed document; does nothing here. Not called after a failure.
    virtual void endDocument();

    /// Pushes the qualified name, calls onStartElement, then empties the element text.
    void startElement(const String& uri, const String& localName, const String& qName,
                      const XmlAttributes& attributes);
    /// Calls onEndElement with the innermost open tag and the element text, then empties the
    /// text and pops the tag (the reader ends only the element it started last).
    void endElement();
    /// Appends length code units from ch + start to the element text.
    void characters(const char16_t* ch, int start, int length);

    /// An element has started.
    virtual void onStartElement(const String& tag, const XmlAttributes& attributes) = 0;
    /// An element has ended; text is what followed its last child (or its start), as written.
    virtual void onEndElement(const String& tag, const String& text) = 0;

    /// The innermost open element, or "" when none is open.
    const String& getCurrentTag() const noexcept { return tagAbove(0); }
    /// The element around the current one, or "".
    const String& getParentTag() const noexcept { return tagAbove(1); }
    const String& getGrandparentTag() const noexcept { return tagAbove(2); }
    const String& getGreatGrandparentTag() const noexcept { return tagAbove(3); }

    /// The text gathered since the last start or end tag, untrimmed.
    String getElementValue() const { return mElementValueDropped ? String(u"") : mElementValue; }
    /// Drops the text gathered so far. From an end hook, the text given to the hook stays as
    /// it is (it is dropped after the hook, as every end drops it).
    void clearElementValue() noexcept;
    /// From an end hook: the text that the enclosing element's text starts with again after
    /// this end tag, instead of nothing (an inline child whose text belongs to its parent).
    void carryTextAfterEnd(const String& text) { mCarriedText = text; }
    /// From a start hook: the element's content (its children and text) is of no use to this
    /// handler, so the reader delivers none of it; the element's end still comes, with no text.
    /// The content is still read and must be well formed.
    void skipContent() noexcept { mSkipRequested = true; }
    /// For the XML reader: whether the start just delivered asked to skip its content; clears
    /// the request.
    bool takeSkipRequest() noexcept { return std::exchange(mSkipRequested, false); }

    /// The reader's position, set by the XML reader for the length of a parse; null outside one.
    void setDocumentLocator(const XmlLocator* locator) noexcept { mLocator = locator; }
    const XmlLocator* getDocumentLocator() const noexcept { return mLocator; }
    /// "Line N Column M: " for the event being handled, or "" outside a parse.
    String getLocationPrefix() const;

    /// "<tag attributes>" or "<tag>" when there are no attributes; never self-closing.
    static String getStartElement(const String& tag, const XmlAttributes& attributes);
    /// The attributes as name="value" separated by one space, under their local names, values
    /// as delivered (references resolved, nothing escaped again); "" for none.
    static String getAttributesString(const XmlAttributes& attributes);

private:
    const String& tagAbove(int levels) const noexcept;

    String mElementValue;
    String mCarriedText{u""};
    /// The open tags up to mTagIndex; the entries above are kept for their storage, so that
    /// tags of every depth are not allocated again for each element.
    StringList mTags;
    int mTagIndex = -1;
    /// While an end hook runs, the element text is its argument: a clear is only noted.
    bool mInEndHook = false;
    bool mElementValueDropped = false;
    bool mSkipRequested = false;
    const XmlLocator* mLocator = nullptr;
};

} // namespace common
