// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QStringList>

namespace host {

/// @brief Gives the QML engine the same allow-listed network access as the rest of the client, so no
/// view can reach an address that C++ code could not.
class NetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    explicit NetworkAccessFactory(QStringList allowedOrigins) : m_allowedOrigins(std::move(allowedOrigins)) {}

    QNetworkAccessManager *create(QObject *parent) override;

private:
    QStringList m_allowedOrigins;
};

} // namespace host
