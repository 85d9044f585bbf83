#include "common/parser/xlsx/ZipEntryStream.h"

#include "common/parser/xlsx/ZipLibrary.h"

#include <zip.h>

#include <string>

namespace common {

ZipEntryStream::ZipEntryStream(zip_file* file, const String& entryName, uint64_t maxSize)
    : std::istream(nullptr), mBuffer(file, entryName, maxSize) {
    rdbuf(&mBuffer);
}

ZipEntryStream::~ZipEntryStream() = default;

void ZipEntryStream::close() { mBuffer.close(); }

ZipEntryStream::Buffer::Buffer(zip_file* file, const String& entryName, uint64_t maxSize)
    : mFile(file), mEntryName(entryName), mMaxSize(maxSize), mChunk(kChunkSize) {}

ZipEntryStream::Buffer::~Buffer() { close(); }

void ZipEntryStream::Buffer::close() {
    if (mFile == nullptr) return;
    zipLibrary().fclose(mFile);
    mFile = nullptr;
}

ZipEntryStream::Buffer::int_type ZipEntryStream::Buffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (mFile == nullptr || !mErrorMessage.isNull()) return traits_type::eof();
    const zip_int64_t length = zipLibrary().fread(mFile, mChunk.data(), mChunk.size());
    if (length < 0) {
        mErrorMessage = u"Unable to read the entry " + mEntryName + u": " +
                        String::fromUtf8(zipLibrary().file_strerror(mFile));
        return traits_type::eof();
    }
    if (length == 0) return traits_type::eof();
    mBytesRead += static_cast<uint64_t>(length);
    if (mBytesRead > mMaxSize) {
        mErrorMessage = u"The entry " + mEntryName + u" is larger than the limit of " +
                        String::number(static_cast<long long>(mMaxSize)) + u" bytes uncompressed";
        return traits_type::eof();
    }
    setg(mChunk.data(), mChunk.data(), mChunk.data() + length);
    return traits_type::to_int_type(*gptr());
}

} // namespace common
