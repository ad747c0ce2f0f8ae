// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace host {

/// @brief Ends the event loop cleanly on SIGINT and SIGTERM, as Quit would, instead of dying mid-frame.
/// The signal handler only writes a byte to a pipe; the quit itself runs on the event loop.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace host
