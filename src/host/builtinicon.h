// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>

namespace host {

/// @brief The product's mark at the icon theme's sizes, read from the PNG pictures inside the binary each time a
/// size is asked for, and kept by no one.
///
/// A window system reads a window's icon when the window is made and keeps its own copy; an icon holding its
/// pictures decoded would keep the largest alone, 256 px square, as a quarter of a megabyte for the whole session.
class BuiltInIcon final : public QIconEngine
{
public:
    /// @brief The sizes drawn for the mark, each a file `:/icons/orvane-<size>.png`.
    static const QList<int> sizes;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
};

} // namespace host
