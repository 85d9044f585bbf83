#include "provquery/src/ProfileDecoder.h"

#include <fstream>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <sstream>
#include <sys/stat.h>

namespace provquery {

namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct CmsFree {
    void operator()(CMS_ContentInfo* cms) const { CMS_ContentInfo_free(cms); }
};

} // namespace

std::optional<std::string> ProfileDecoder::content(const std::string& der) {
    if (der.empty() || der.size() > MaxProfileBytes) {
        return std::nullopt;
    }
    std::unique_ptr<BIO, BioFree> input(BIO_new_mem_buf(der.data(), static_cast<int>(der.size())));
    if (!input) {
        return std::nullopt;
    }
    std::unique_ptr<CMS_ContentInfo, CmsFree> cms(d2i_CMS_bio(input.get(), nullptr));
    ERR_clear_error();
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed) {
        return std::nullopt;
    }
    ASN1_OCTET_STRING** inner = CMS_get0_content(cms.get());
    if (inner == nullptr || *inner == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(*inner)),
                       static_cast<std::size_t>(ASN1_STRING_length(*inner)));
}

std::optional<std::string> ProfileDecoder::readFile(const std::string& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > MaxProfileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (bytes.str().size() > MaxProfileBytes) {
        return std::nullopt;
    }
    return bytes.str();
}

} // namespace provquery
