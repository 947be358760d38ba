// A choice of the user's that the installer will not carry out, with the
// reason in the user's words: the step shows it and stays, so that the user
// can choose otherwise. Every other failure ends the installer.
#pragma once

#include <stdexcept>

namespace zolvan::installer {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zolvan::installer
