#pragma once
#include <stdexcept>
#include <string>

namespace vh::zip {

// Any archive failure: damaged or encrypted archive, missing entry, refused name. The text
// carries libzip's own message where libzip reported the fault.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message) : std::runtime_error(message) {}
};

// An encrypted entry that the archive's password does not open.
class WrongPassword : public Error {
public:
    using Error::Error;
};

} // namespace vh::zip
