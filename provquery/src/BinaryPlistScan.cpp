#include "provquery/src/BinaryPlistScan.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace provquery {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

/// A big-endian unsigned number of 1 to 8 bytes at the position; none past the end.
std::optional<std::uint64_t> readBigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool isNonXmlUnit(std::uint32_t unit) {
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') || unit == 0xFFFE || unit == 0xFFFF;
}

/// An object's count of characters or entries and where they start.
struct Counted {
    std::uint64_t count = 0;
    std::size_t start = 0;
};

/// The count in the low half of the object's marker, or (when that half is 0xF) in the integer
/// object that follows it: marker 0x1n, then 2^n bytes.
std::optional<Counted> countAt(std::string_view bytes, std::size_t at) {
    Counted counted{static_cast<unsigned char>(bytes[at]) & 0x0Fu, at + 1};
    if (counted.count != 0x0F) return counted;
    if (counted.start >= bytes.size()) return std::nullopt;
    const auto intMarker = static_cast<unsigned char>(bytes[counted.start]);
    if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
    const std::size_t size = std::size_t{1} << (intMarker & 0x0F);
    const auto count = readBigEndian(bytes, counted.start + 1, size);
    if (!count) return std::nullopt;
    return Counted{*count, counted.start + 1 + size};
}

/// A text object's character count and where its characters start; none for another object.
struct StoredText {
    bool wide = false;
    std::uint64_t count = 0;
    std::size_t start = 0;
};

std::optional<StoredText> storedTextAt(std::string_view bytes, std::size_t at) {
    const auto marker = static_cast<unsigned char>(bytes[at]);
    const unsigned type = marker >> 4;
    if (type != 0x5 && type != 0x6) return std::nullopt;
    const auto counted = countAt(bytes, at);
    if (!counted) return std::nullopt;
    StoredText text{type == 0x6, counted->count, counted->start};
    const std::uint64_t length = text.wide ? text.count * 2 : text.count;
    if (text.count > bytes.size() || text.start > bytes.size() || bytes.size() - text.start < length) return std::nullopt;
    return text;
}

std::optional<std::uint32_t> firstNonXmlUnitIn(std::string_view bytes, const StoredText& text) {
    for (std::uint64_t i = 0; i < text.count; ++i) {
        if (!text.wide) {
            const auto byte = static_cast<unsigned char>(bytes[text.start + i]);
            if (isNonXmlUnit(byte)) return byte;
            continue;
        }
        const std::uint32_t unit = *readBigEndian(bytes, text.start + 2 * i, 2);
        if (isNonXmlUnit(unit)) return unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.count) {
            const std::uint32_t next = *readBigEndian(bytes, text.start + 2 * (i + 1), 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    }
    return std::nullopt;
}

/// The trailer's fields that say where the objects are.
struct Trailer {
    std::size_t start = 0;
    std::size_t offsetSize = 0;
    std::size_t refSize = 0;
    std::uint64_t objects = 0;
    std::uint64_t top = 0;
    std::uint64_t table = 0;
};

/// None when the bytes are no binary list whose offset table lies inside them.
std::optional<Trailer> readTrailer(std::string_view bytes) {
    if (bytes.size() < kHeaderSize + kTrailerSize || bytes.substr(0, 6) != "bplist") return std::nullopt;
    Trailer trailer;
    trailer.start = bytes.size() - kTrailerSize;
    trailer.offsetSize = static_cast<unsigned char>(bytes[trailer.start + 6]);
    trailer.refSize = static_cast<unsigned char>(bytes[trailer.start + 7]);
    const auto objects = readBigEndian(bytes, trailer.start + 8, 8);
    const auto top = readBigEndian(bytes, trailer.start + 16, 8);
    const auto table = readBigEndian(bytes, trailer.start + 24, 8);
    if (trailer.offsetSize == 0 || trailer.offsetSize > 8 || !objects || !top || !table || *table > trailer.start ||
        *objects > (trailer.start - *table) / trailer.offsetSize) {
        return std::nullopt;
    }
    trailer.objects = *objects;
    trailer.top = *top;
    trailer.table = *table;
    return trailer;
}

/// Where object `index` starts, when that is before the trailer.
std::optional<std::size_t> offsetOf(std::string_view bytes, const Trailer& trailer, std::uint64_t index) {
    const auto at = readBigEndian(bytes, static_cast<std::size_t>(trailer.table + index * trailer.offsetSize),
                                  trailer.offsetSize);
    if (!at || *at >= trailer.start) return std::nullopt;
    return static_cast<std::size_t>(*at);
}

/// The references of a container object (a list or a set: its entries; a dictionary: its keys,
/// then its values), when they lie before the trailer; none for another object.
std::optional<Counted> referencesAt(std::string_view bytes, const Trailer& trailer, std::size_t at) {
    const unsigned type = static_cast<unsigned char>(bytes[at]) >> 4;
    if (type != 0xA && type != 0xC && type != 0xD) return std::nullopt;
    auto counted = countAt(bytes.substr(0, trailer.start), at);
    if (!counted || trailer.refSize == 0 || trailer.refSize > 8 || counted->count > trailer.start) return std::nullopt;
    if (type == 0xD) counted->count *= 2;
    if (counted->start > trailer.start || (trailer.start - counted->start) / trailer.refSize < counted->count) {
        return std::nullopt;
    }
    return counted;
}

/// Walks the containers from the top object as libplist's reader will, without a call per level:
/// each object's height (a value that holds nothing is 1) and how many values it holds, itself
/// among them, counted once per place it stands, since libplist makes a value for every place.
/// Every object is measured once, so a list that names one container from many places costs
/// no more to walk than to read.
class ContainerWalk {
public:
    ContainerWalk(std::string_view bytes, const Trailer& trailer, std::uint64_t maxValues, int maxDepth)
        : mBytes(bytes), mTrailer(trailer), mMaxValues(maxValues), mMaxDepth(maxDepth),
          mMeasures(static_cast<std::size_t>(trailer.objects)) {}

    /// Why the list is refused: it nests deeper than maxDepth elements of XML (its values and the
    /// "plist" element around them), or holds more values than maxValues. None when neither.
    std::optional<std::string> fault() {
        open(mTrailer.top);
        while (!mOpen.empty()) {
            if (static_cast<int>(mOpen.size()) + 1 > mMaxDepth) return depthFault();
            Frame& frame = mOpen.back();
            if (frame.next == frame.references.count) {
                finish();
                continue;
            }
            const std::size_t at = frame.references.start + static_cast<std::size_t>(frame.next++) * mTrailer.refSize;
            const std::uint64_t child = *readBigEndian(mBytes, at, mTrailer.refSize);
            // libplist refuses a reference past the objects or back into a container being read.
            if (child >= mTrailer.objects || mMeasures[child].state == State::Open) continue;
            if (mMeasures[child].state == State::New) open(child);
            if (mMeasures[child].state == State::Done) add(mOpen.back(), mMeasures[child]);
            if (mOpen.front().values > mMaxValues) return valuesFault();
        }
        const Measure& top = mMeasures[mTrailer.top];
        if (static_cast<int>(top.height) + 1 > mMaxDepth) return depthFault();
        if (top.values > mMaxValues) return valuesFault();
        return std::nullopt;
    }

private:
    enum class State { New, Open, Done };
    struct Measure {
        State state = State::New;
        std::uint32_t height = 1;
        std::uint64_t values = 1;
    };
    struct Frame {
        std::uint64_t index = 0;
        Counted references;
        std::uint64_t next = 0;
        std::uint32_t height = 1;
        std::uint64_t values = 1;
    };

    /// A container gets a frame; any other object is measured at once.
    void open(std::uint64_t index) {
        Measure& measure = mMeasures[index];
        const auto at = offsetOf(mBytes, mTrailer, index);
        const auto references = at ? referencesAt(mBytes, mTrailer, *at) : std::nullopt;
        if (!references) {
            measure.state = State::Done;
            return;
        }
        measure.state = State::Open;
        mOpen.push_back(Frame{index, *references});
    }

    void finish() {
        const Frame frame = mOpen.back();
        mOpen.pop_back();
        mMeasures[frame.index] = Measure{State::Done, frame.height, frame.values};
        if (!mOpen.empty()) add(mOpen.back(), mMeasures[frame.index]);
    }

    void add(Frame& parent, const Measure& child) const {
        parent.height = std::max(parent.height, child.height + 1u);
        // Saturates: the sum only has to be known up to the bound.
        parent.values = std::min(parent.values + child.values, mMaxValues + 1);
    }

    std::string depthFault() const {
        return "its lists and dictionaries nest deeper than " + std::to_string(mMaxDepth) + " elements of XML";
    }
    std::string valuesFault() const {
        return "it names its lists and dictionaries from so many places that it would hold more values than its " +
               std::to_string(mMaxValues) + " bytes";
    }

    std::string_view mBytes;
    const Trailer& mTrailer;
    std::uint64_t mMaxValues;
    int mMaxDepth;
    std::vector<Measure> mMeasures;
    std::vector<Frame> mOpen;
};

} // namespace

std::optional<std::string> BinaryPlistScan::fault(std::string_view bytes) {
    const auto trailer = readTrailer(bytes);
    if (!trailer) return std::nullopt;
    std::vector<std::size_t> offsets;
    for (std::uint64_t i = 0; i < trailer->objects; ++i) {
        // libplist takes an object anywhere before the trailer, inside the header too.
        if (const auto at = offsetOf(bytes, *trailer, i)) offsets.push_back(*at);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    // Texts of a whole list never overlap, so together they are no longer than the file.
    std::uint64_t scanned = 0;
    for (std::size_t at : offsets) {
        const auto text = storedTextAt(bytes.substr(0, trailer->start), at);
        if (!text) continue;
        scanned += text->wide ? text->count * 2 : text->count;
        if (scanned > bytes.size()) return std::string("its texts overlap one another");
        if (const auto found = firstNonXmlUnitIn(bytes, *text)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*found));
            return "a text holds the character " + std::string(code) + ", which XML cannot hold";
        }
    }
    return std::nullopt;
}

std::optional<std::string> BinaryPlistScan::boundFault(std::string_view bytes, int maxDepth) {
    const auto trailer = readTrailer(bytes);
    if (!trailer || trailer->top >= trailer->objects) return std::nullopt;
    ContainerWalk walk(bytes, *trailer, bytes.size(), maxDepth);
    return walk.fault();
}

} // namespace provquery
