// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linkopener.h"

#include <QList>

namespace testsupport {

/// @brief Stands in for the system browser: remembers what it was asked to open.
class RecordingOpener final : public host::LinkOpener
{
public:
    explicit RecordingOpener(QList<QUrl> *opened) : m_opened(opened) {}

    bool open(const QUrl &url) override
    {
        m_opened->append(url);
        return true;
    }

private:
    QList<QUrl> *m_opened;
};

} // namespace testsupport
