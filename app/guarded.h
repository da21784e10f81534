// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>

namespace tessarin {

// Where a handler's error goes: the window reports it (an error box by
// default). Every part of the window runs its handler bodies through guarded()
// so that no exception leaves a handler; what the body had already changed
// stays changed.
using ErrorSink = std::function<void(const std::exception &error)>;

template <typename Body> void guarded(const ErrorSink &report, Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        if (report)
            report(error);
    }
}

} // namespace tessarin
