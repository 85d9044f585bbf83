#pragma once

namespace common {

/// The HTTP status codes that the libraries' web code names.
class HttpStatus {
public:
    static constexpr int HTTP_OK_200 = 200;
    static constexpr int HTTP_CREATED_201 = 201;
    static constexpr int HTTP_ACCEPTED_202 = 202;
    static constexpr int HTTP_NO_CONTENT_204 = 204;
    static constexpr int HTTP_PARTIAL_CONTENT_206 = 206;
    static constexpr int HTTP_MOVED_PERMANENTLY_301 = 301;
    static constexpr int HTTP_FOUND_302 = 302;
    static constexpr int HTTP_SEE_OTHER_303 = 303;
    static constexpr int HTTP_NOT_MODIFIED_304 = 304;
    static constexpr int HTTP_TEMPORARY_REDIRECT_307 = 307;
    static constexpr int HTTP_PERMANENT_REDIRECT_308 = 308;
    static constexpr int HTTP_BAD_REQUEST_400 = 400;
    static constexpr int HTTP_UNAUTHORIZED_401 = 401;
    static constexpr int HTTP_FORBIDDEN_403 = 403;
    static constexpr int HTTP_NOT_FOUND_404 = 404;
    static constexpr int HTTP_METHOD_NOT_ALLOWED_405 = 405;
    static constexpr int HTTP_REQUEST_TIMEOUT_408 = 408;
    static constexpr int HTTP_CONFLICT_409 = 409;
    static constexpr int HTTP_GONE_410 = 410;
    static constexpr int HTTP_PAYLOAD_TOO_LARGE_413 = 413;
    static constexpr int HTTP_UNSUPPORTED_MEDIA_TYPE_415 = 415;
    static constexpr int HTTP_TOO_MANY_REQUESTS_429 = 429;
    static constexpr int HTTP_INTERNAL_SERVER_ERROR_500 = 500;
    static constexpr int HTTP_NOT_IMPLEMENTED_501 = 501;
    static constexpr int HTTP_BAD_GATEWAY_502 = 502;
    static constexpr int HTTP_SERVICE_UNAVAILABLE_503 = 503;
    static constexpr int HTTP_GATEWAY_TIMEOUT_504 = 504;

    /// True for the codes 200 to 299.
    static bool isSuccess(int statusCode) noexcept;
};

} // namespace common
