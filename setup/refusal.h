// A choice of the user's, or a folder, that a setup program will not act
// on, with the reason in the user's words: the installer's step shows it and
// stays, so that the user can choose otherwise.
#pragma once

#include <stdexcept>

namespace zolvan::setup {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zolvan::setup
