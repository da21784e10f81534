// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tessarin_version.h"

#if defined(__has_attribute)
#if __has_attribute(retain)
#define TESSARIN_KEEP __attribute__((used, retain))
#endif
#endif
#ifndef TESSARIN_KEEP
#define TESSARIN_KEEP __attribute__((used))
#endif

namespace tessarin {

namespace {

// Kept in the program file even where nothing calls versionRecord().
TESSARIN_KEEP const char record[] = "StringFileInfo=040904E4\0"
                                    "FileVersion=" TESSARIN_FILE_VERSION "\0"
                                    "ProductVersion=" TESSARIN_PRODUCT_VERSION "\0"
                                    "FileDescription=" TESSARIN_FILE_DESCRIPTION "\0"
                                    "ProductName=" TESSARIN_PRODUCT_NAME "\0";

} // namespace

const char *versionRecord()
{
    return record;
}

} // namespace tessarin
