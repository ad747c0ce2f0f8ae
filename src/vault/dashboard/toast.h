// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/rules/timekeeper.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vault {

/// @brief The dashboard's status message: one line at a time, gone 3.5 s after its text last changed.
class Toast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard's state has its toast")

    /// Empty while no message shows.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    /// @param timekeeper the clock the message goes by; outlives this object
    explicit Toast(Timekeeper &timekeeper, QObject *parent = nullptr);

    QString text() const { return m_text; }

    /// @brief Shows a status message for 3.5 s after its text last changed.
    Q_INVOKABLE void show(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    Timekeeper &m_timekeeper;
    QString m_text;
    int m_generation = 0;
};

} // namespace vault
