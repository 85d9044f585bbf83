#include "rizezivor/parser/petal/PetalBookFiles.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/text/String.h"
#include "common/utils/CssReading.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlSaxReader.h"
#include "rizezivor/parser/PercentDecoding.h"
#include "rizezivor/parser/petal/PetalActiveMarkup.h"
#include "rizezivor/parser/petal/PetalAddress.h"
#include "rizezivor/parser/petal/PetalAllowedMarkup.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace rizezivor {

using common::String;

namespace {

/// Elements of an SVG document that run, load a document or a sheet of their own, or set an
/// attribute to anything (animations); by their local name in lower case.
constexpr std::array<std::string_view, 14> kRefusedSvgElements{
    "foreignobject", "animate", "set", "animatemotion", "animatetransform", "animatecolor", "handler",
    "listener", "link", "meta", "base", "tref", "cursor", "font-face-uri"};

std::string lowerBookFileText(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

/// The local part of a name written with a prefix ("xlink:href"), in lower case.
std::string localNameOf(const String& qualified) {
    const std::string name = qualified.toUtf8();
    return lowerBookFileText(name.substr(name.find(':') == std::string::npos ? 0 : name.find(':') + 1));
}

/// The folder part of a book file's name, with its "/" ("" in the book's folder).
std::string folderOfBookFile(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

/// The name of the book's file an address names from a folder: read as a browser reads an
/// address, query and fragment cut, percent-escapes decoded, "." segments dropped; none for an
/// address that is no relative path inside the book (a scheme, a host, an absolute path, "..",
/// an empty segment or a backslash).
std::optional<std::string> bookFileNameOf(std::string_view address, std::string_view folder) {
    if (PetalAddress::of(address) != PetalAddress::Kind::InsideBook) return std::nullopt;
    std::string read;
    for (char c : address) {
        if (c != '\t' && c != '\n' && c != '\r') read.push_back(c);
    }
    while (!read.empty() && static_cast<unsigned char>(read.front()) <= 0x20) read.erase(read.begin());
    while (!read.empty() && static_cast<unsigned char>(read.back()) <= 0x20) read.pop_back();
    read = read.substr(0, std::min(read.find_first_of("?#"), read.size()));
    const auto decoded = PercentDecoding::decode(String::fromUtf8(read), false);
    if (!decoded) return std::nullopt;
    const std::string path = decoded->toUtf8();
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return std::nullopt;
    std::string name(folder);
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = std::string_view(path).substr(start, end - start);
        if (segment.empty() || segment == "..") return std::nullopt;
        if (segment != ".") {
            name += segment;
            if (end < path.size()) name += '/';
        }
        start = end + 1;
    }
    if (name.empty() || name.back() == '/') return std::nullopt;
    return name;
}

} // namespace

/// One check of a page's style or <use>, with the files on its way (each checked once).
class PetalBookFiles::Check {
public:
    explicit Check(const PetalBookFiles& files) : mFiles(files) {}

    bool style(std::string_view css, std::string_view folder, int depth) {
        if (PetalActiveMarkup::cssHoldsScriptAddress(css) || PetalActiveMarkup::cssNamesOutsideAddress(css)) return false;
        for (const std::string& address : common::CssReading::importedAddresses(css)) {
            const auto name = bookFileNameOf(address, folder);
            if (!name || !file(*name, depth + 1, false)) return false;
        }
        return true;
    }

    bool svgUse(std::string_view address, std::string_view folder, int depth) {
        if (PetalAddress::of(address) == PetalAddress::Kind::Fragment) return true;
        const auto name = bookFileNameOf(address, folder);
        return name && file(*name, depth + 1, true);
    }

private:
    /// The book's file of that name, checked as a sheet or an SVG document.
    bool file(const std::string& name, int depth, bool svg) {
        if (depth > kMaxDepth) {
            mCutShort = true;
            return false;
        }
        const std::string key = (svg ? "svg:" : "css:") + name;
        if (const auto found = mFiles.mChecked.find(key); found != mFiles.mChecked.end()) return found->second;
        // A file that names itself, on the way, is being checked already.
        if (!mOpen.insert(key).second) return true;
        const bool cutShortBefore = std::exchange(mCutShort, false);
        const std::optional<std::string> text = textOf(name);
        const bool kept = text && (svg ? svgDocument(*text, folderOfBookFile(name), depth)
                                       : style(*text, folderOfBookFile(name), depth));
        mOpen.erase(key);
        // What was refused only for the depth it was reached at is found again from elsewhere.
        if (!mCutShort) mFiles.mChecked[key] = kept;
        mCutShort = mCutShort || cutShortBefore;
        return kept;
    }

    /// The text the book holds of the file of exactly that name (and no other on its disk).
    std::optional<std::string> textOf(const std::string& name) const {
        if (mFiles.mFiles == nullptr) return std::nullopt;
        const String wanted = String::fromUtf8(name);
        for (const auto& entry : *mFiles.mFiles) {
            if (entry && entry->getFilename() == wanted && !entry->hasObfFilename() && entry->hasContents()) {
                return entry->getContents().toUtf8();
            }
        }
        return std::nullopt;
    }

    bool svgDocument(const std::string& text, const std::string& folder, int depth);

    const PetalBookFiles& mFiles;
    std::set<std::string> mOpen;
    /// A file on the way was refused for its depth alone.
    bool mCutShort = false;
};

namespace {

/// Reads an SVG document of the book and notes anything in it that could run or ask another
/// host; the check stops at the first.
class SvgDocumentCheck : public common::XmlHandler {
public:
    using UseCheck = std::function<bool(std::string_view)>;
    using StyleCheck = std::function<bool(std::string_view)>;

    SvgDocumentCheck(UseCheck use, StyleCheck style) : mUse(std::move(use)), mStyle(std::move(style)) {}

    bool isKept() const { return mKept; }

    void onStartElement(const String& tag, const common::XmlAttributes& attributes) override {
        const std::string element = localNameOf(tag);
        if (localNameOf(getParentTag()) == "style" || PetalActiveMarkup::isActiveElement(element) ||
            std::find(kRefusedSvgElements.begin(), kRefusedSvgElements.end(), element) != kRefusedSvgElements.end()) {
            refuse();
        }
        for (int i = 0; i < attributes.getLength(); ++i) {
            if (!keepsAttribute(element, attributes.getQName(i), attributes.getValue(i).toUtf8())) refuse();
        }
    }

    void onEndElement(const String& tag, const String& text) override {
        if (localNameOf(tag) == "style" && !mStyle(text.toUtf8())) refuse();
    }

private:
    bool keepsAttribute(const std::string& element, const String& qualified, const std::string& value) const {
        const std::string name = localNameOf(qualified);
        if (PetalActiveMarkup::isActiveAttribute(lowerBookFileText(qualified.toUtf8()), value) || name == "base") return false;
        if (name == "href" || name == "src") {
            if (element == "a") return PetalAddress::isLink(value);
            if (element == "use") return mUse(value);
            return PetalAddress::isBookResource(value) || PetalAddress::of(value) == PetalAddress::Kind::Fragment;
        }
        if (name == "style" || PetalAllowedMarkup::isCssValued(name)) {
            return !PetalActiveMarkup::cssNamesOutsideAddress(value);
        }
        return true;
    }

    /// Ends the reading: the document is not kept.
    void refuse() {
        mKept = false;
        throw std::runtime_error("the document is not kept");
    }

    UseCheck mUse;
    StyleCheck mStyle;
    bool mKept = true;
};

} // namespace

bool PetalBookFiles::Check::svgDocument(const std::string& text, const std::string& folder, int depth) {
    // The engine would load the sheet an instruction names, and expand what an entity holds.
    if (text.find("<?xml-stylesheet") != std::string::npos || text.find("<!ENTITY") != std::string::npos) return false;
    SvgDocumentCheck check([&](std::string_view address) { return svgUse(address, folder, depth); },
                           [&](std::string_view css) { return style(css, folder, depth); });
    common::XmlSaxReader reader(check, String());
    std::istringstream input(text);
    try {
        reader.parse(input);
    } catch (const std::exception&) {
        // Not well formed, too deep, or refused.
        return false;
    }
    return check.isKept();
}

bool PetalBookFiles::keepsStyle(std::string_view css, std::string_view folder) const {
    return Check(*this).style(css, folder, 0);
}

bool PetalBookFiles::keepsSvgUse(std::string_view address, std::string_view folder) const {
    return Check(*this).svgUse(address, folder, 0);
}

} // namespace rizezivor
