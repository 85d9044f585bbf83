#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

struct zip_file;

namespace common {

/// A byte stream over one entry of an open ZIP archive, read piece by piece as it is
/// decompressed, never held whole.
///
/// Reading ends early, as at the end of the entry, when the archive cannot be read or when
/// the entry turns out longer than the maximum size (whatever its header claims);
/// getErrorMessage then tells why, so that the caller can tell a cut-off entry from a whole one.
class ZipEntryStream : public std::istream {
public:
    /// Takes over the open entry file; reads at most maxSize bytes of it.
    ZipEntryStream(zip_file* file, const String& entryName, uint64_t maxSize);
    ~ZipEntryStream() override;

    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    /// Closes the entry; reading afterwards gives the end of the stream.
    void close();
    /// Null while the entry is read as it should be; otherwise why reading stopped.
    const String& getErrorMessage() const noexcept { return mBuffer.getErrorMessage(); }

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(zip_file* file, const String& entryName, uint64_t maxSize);
        ~Buffer() override;

        void close();
        const String& getErrorMessage() const noexcept { return mErrorMessage; }

    protected:
        int_type underflow() override;

    private:
        static constexpr std::size_t kChunkSize = 64 * 1024;

        zip_file* mFile;
        String mEntryName;
        uint64_t mMaxSize;
        uint64_t mBytesRead = 0;
        std::vector<char> mChunk;
        String mErrorMessage;
    };

    Buffer mBuffer;
};

} // namespace common
