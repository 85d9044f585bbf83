#pragma once

#include <stdexcept>
#include <string>

namespace common {

/// Base of the few errors that do reach callers of the libraries. Messages are UTF-8.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text that is not a number where a function passes that failure to its caller.
class NumberFormatException : public Exception {
public:
    using Exception::Exception;
};

/// An argument outside what a function accepts (an unknown enumeration name, a bad pattern).
class InvalidArgumentException : public Exception {
public:
    using Exception::Exception;
};

/// An index outside a text or list.
class IndexOutOfBoundsException : public Exception {
public:
    using Exception::Exception;
};

/// A null text or object where null is not allowed.
class NullPointerException : public Exception {
public:
    using Exception::Exception;
};

/// A regular expression that does not compile.
class PatternSyntaxException : public InvalidArgumentException {
public:
    using InvalidArgumentException::InvalidArgumentException;
};

/// A regular expression from publication data that ran past its time limit.
class RegexTimeoutException : public Exception {
public:
    using Exception::Exception;
};

/// A file or stream could not be read or written.
class IOException : public Exception {
public:
    using Exception::Exception;
};

} // namespace common
