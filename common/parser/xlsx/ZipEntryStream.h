#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

struct zip_file;

namespace common {

/// A byte stream over one entry of an open ZIP archive, read piece by piece as it is
/// decompressed, never held whole by the stream itself. A reader that asks for many bytes at once
/// gets them decompressed straight into its own buffer, and the size the entry's header gives
/// is what the stream says is left to read (in_avail), so that a reader can take the entry
/// in one piece of the right size.
///
/// Reading ends early, as at the end of the entry, when the archive cannot be read or when
/// the entry turns out longer than the maximum size (whatever its header claims);
/// getErrorMessage then tells why, so that the caller can tell a cut-off entry from a whole one.
class ZipEntryStream : public std::istream {
public:
    /// Takes over the open entry file; reads at most maxSize bytes of it. headerSize: the
    /// uncompressed size the archive's header gives, 0 when it gives none.
    ZipEntryStream(zip_file* file, const String& entryName, uint64_t maxSize, uint64_t headerSize = 0);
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
        Buffer(zip_file* file, const String& entryName, uint64_t maxSize, uint64_t headerSize);
        ~Buffer() override;

        void close();
        const String& getErrorMessage() const noexcept { return mErrorMessage; }

    protected:
        int_type underflow() override;
        /// Large reads past the buffered bytes go straight into the caller's buffer.
        std::streamsize xsgetn(char_type* target, std::streamsize count) override;
        /// The bytes the header says are left after those read, at most up to the maximum
        /// size; -1 once reading has ended, 0 when the header tells nothing.
        std::streamsize showmanyc() override;

    private:
        static constexpr std::size_t kChunkSize = 64 * 1024;

        /// Decompresses up to count bytes into target: the number read, 0 at the end or
        /// after a failure (with mErrorMessage set).
        std::streamsize readInto(char* target, std::size_t count);

        zip_file* mFile;
        String mEntryName;
        uint64_t mMaxSize;
        uint64_t mHeaderSize;
        uint64_t mBytesRead = 0;
        bool mEnded = false;
        std::vector<char> mChunk;
        String mErrorMessage;
    };

    Buffer mBuffer;
};

} // namespace common
