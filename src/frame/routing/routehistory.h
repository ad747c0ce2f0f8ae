// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace frame {

/// @brief The window's history of routes, as a browser keeps it for one tab: a list of entries and the
/// current one. Adding an entry drops everything after the current one.
class RouteHistory
{
public:
    explicit RouteHistory(QString first) : m_entries{std::move(first)} {}

    QString current() const { return m_entries.at(m_index); }
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < m_entries.size(); }

    void push(const QString &route);
    void replace(const QString &route) { m_entries[m_index] = route; }
    bool back();
    bool forward();

private:
    QStringList m_entries;
    qsizetype m_index = 0;
};

} // namespace frame
