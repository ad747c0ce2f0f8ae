// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dashboardservices.h"

#include <QJsonArray>

namespace addshots {

/// @brief A dashboard with an empty vault: every list is empty, nothing is sent anywhere.
class QuietDashboardServices final : public vault::DashboardServices
{
public:
    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString, api::RequestOptions, api::SessionUser) override
    {
        co_return QJsonValue(QJsonArray());
    }
    void signOutIdentity() override {}
    core::Result<void> copyText(const QString &) override { return {}; }
};

} // namespace addshots
