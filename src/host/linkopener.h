// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

namespace host {

/// @brief Hands an address to the system, which opens it in the default browser. An interface so that
/// tests can see what would have been opened without starting a browser.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};

/// @brief The system's URL opener (QDesktopServices).
class SystemLinkOpener final : public LinkOpener
{
public:
    bool open(const QUrl &url) override;
};

} // namespace host
