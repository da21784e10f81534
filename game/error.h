// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace tessarin {

// A platform failure that ends the event handler it happens in: a file that
// cannot be written, a value that is not a number, a bitmap that cannot be read.
// what() is the text of the error box, without the final full stop (the
// window adds it where it belongs).
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string &message) : std::runtime_error(message) {}
};

} // namespace tessarin
