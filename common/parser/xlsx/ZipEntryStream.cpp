/*
 * Feeds one ZIP entry through the standard istream interface. Formatted and small reads are served
 * from a chunk that underflow refills, while xsgetn lets large reads bypass it; both get their
 * bytes from readInto, which alone counts bytes and records the end or an error. Once either is
 * recorded, or the entry is closed, no more is decompressed.
 */
#include "common/parser/xlsx/ZipEntryStream.h"

#include "common/parser/xlsx/ZipLibrary.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace common {

// The base starts with a null buffer because mBuffer, a member, is constructed after it. Setting
// rdbuf in the body also clears the bad state that the null buffer caused.
ZipEntryStream::ZipEntryStream(zip_file* file, const String& entryName, uint64_t maxSize, uint64_t headerSize)
    : std::istream(nullptr), mBuffer(file, entryName, maxSize, headerSize) {
    rdbuf(&mBuffer);
}

ZipEntryStream::~ZipEntryStream() = default;

void ZipEntryStream::close() { mBuffer.close(); }

ZipEntryStream::Buffer::Buffer(zip_file* file, const String& entryName, uint64_t maxSize, uint64_t headerSize)
    : mFile(file), mEntryName(entryName), mMaxSize(maxSize), mHeaderSize(headerSize) {}

ZipEntryStream::Buffer::~Buffer() { close(); }

void ZipEntryStream::Buffer::close() {
    // Makes a second close harmless, as when the destructor follows an explicit close.
    if (mFile == nullptr) return;
    zipLibrary().fclose(mFile);
    mFile = nullptr;
}

std::streamsize ZipEntryStream::Buffer::readInto(char* target, std::size_t count) {
    if (mFile == nullptr || !mErrorMessage.isNull() || mEnded) return 0;
    // One byte past the limit is enough to tell an entry that is too long.
    const uint64_t allowed = mMaxSize - std::min(mBytesRead, mMaxSize) + 1;
    // With a limit of 10 and 8 bytes read, at most 3 are requested: 2 that fit and 1 that proves
    // the excess.
    const zip_int64_t length = zipLibrary().fread(mFile, target, std::min<uint64_t>(count, allowed));
    // The message is built here because the library's error text belongs to the open file.
    if (length < 0) {
        mErrorMessage = u"Unable to read the entry " + mEntryName + u": " +
                        String::fromUtf8(zipLibrary().file_strerror(mFile));
        return 0;
    }
    if (length == 0) {
        mEnded = true;
        return 0;
    }
    mBytesRead += static_cast<uint64_t>(length);
    // The read that crosses the limit is reported as 0 bytes, even if part of it fitted.
    if (mBytesRead > mMaxSize) {
        mErrorMessage = u"The entry " + mEntryName + u" is larger than the limit of " +
                        String::number(static_cast<long long>(mMaxSize)) + u" bytes uncompressed";
        return 0;
    }
    return static_cast<std::streamsize>(length);
}

ZipEntryStream::Buffer::int_type ZipEntryStream::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (mChunk.empty()) mChunk.resize(kChunkSize);
    const std::streamsize length = readInto(mChunk.data(), mChunk.size());
    if (length == 0) return traits_type::eof();
    setg(mChunk.data(), mChunk.data(), mChunk.data() + length);
    return traits_type::to_int_type(*gptr());
}

std::streamsize ZipEntryStream::Buffer::xsgetn(char_type* target, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const std::streamsize buffered = egptr() - gptr();
        if (buffered > 0) {
            const std::streamsize taken = std::min(buffered, count - done);
            std::memcpy(target + done, gptr(), static_cast<std::size_t>(taken));
            gbump(static_cast<int>(taken));
            done += taken;
            continue;
        }
        // A small rest goes through the chunk; a large one is decompressed in place.
        if (count - done < static_cast<std::streamsize>(kChunkSize)) {
            // underflow only refills the chunk; the next pass copies from it.
            if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
            continue;
        }
        // The chunk is empty here, so writing directly to the target keeps the bytes in order.
        const std::streamsize length = readInto(target + done, static_cast<std::size_t>(count - done));
        if (length == 0) break;
        done += length;
    }
    return done;
}

std::streamsize ZipEntryStream::Buffer::showmanyc() {
    if (mFile == nullptr || !mErrorMessage.isNull() || mEnded) return -1;
    // A header size of 100, a limit of 80 and 30 bytes read give 50.
    const uint64_t expected = std::min(mHeaderSize, mMaxSize);
    return expected > mBytesRead ? static_cast<std::streamsize>(expected - mBytesRead) : 0;
}

} // namespace common
