// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style/brandcolours.h"
#include "style/dashboardpalette.h"
#include "style/focusring.h"
#include "style/loadingscreen.h"
#include "style/motion.h"
#include "style/servicemarkcolours.h"
#include "style/shapes.h"
#include "style/signinlayout.h"
#include "style/signinpalette.h"
#include "style/textsizes.h"
#include "style/typescale.h"
#include "style/widthbands.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace style {

/// @brief The one visual style: palettes, type, shapes, focus rings, width bands and motion.
///
/// Everything but the motion is fixed. Motion stops entirely while reduced motion is asked for; views bind to
/// `motion` (durations fall to 0) and may also switch their transitions off with `reducedMotion`.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString textFace READ textFace CONSTANT)
    Q_PROPERTY(QString displayFace READ displayFace CONSTANT)
    Q_PROPERTY(style::SignInPalette signIn READ signIn CONSTANT)
    Q_PROPERTY(style::DashboardPalette dashboard READ dashboard CONSTANT)
    Q_PROPERTY(style::BrandColours brand READ brand CONSTANT)
    Q_PROPERTY(style::ServiceMarkColours serviceMarks READ serviceMarks CONSTANT)
    Q_PROPERTY(style::TypeScale type READ type CONSTANT)
    Q_PROPERTY(style::TextSizes textSize READ textSize CONSTANT)
    Q_PROPERTY(style::Shapes shapes READ shapes CONSTANT)
    /// Buttons and links of the signed-in client.
    Q_PROPERTY(style::FocusRing buttonFocusRing READ buttonFocusRing CONSTANT)
    /// Text fields and drop-down lists of the signed-in client.
    Q_PROPERTY(style::FocusRing fieldFocusRing READ fieldFocusRing CONSTANT)
    /// Every focusable element of the sign-in pages.
    Q_PROPERTY(style::FocusRing signInFocusRing READ signInFocusRing CONSTANT)
    Q_PROPERTY(style::WidthBands bands READ bands CONSTANT)
    Q_PROPERTY(style::SignInLayout signInLayout READ signInLayout CONSTANT)
    Q_PROPERTY(style::LoadingScreen loadingScreen READ loadingScreen CONSTANT)
    Q_PROPERTY(style::Motion motion READ motion NOTIFY motionChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY motionChanged)

public:
    /// @brief The instance every engine and view model shares.
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    QString textFace() const { return style::textFace; }
    QString displayFace() const { return style::displayFace; }
    SignInPalette signIn() const { return {}; }
    DashboardPalette dashboard() const { return {}; }
    BrandColours brand() const { return {}; }
    ServiceMarkColours serviceMarks() const { return {}; }
    const TypeScale &type() const;
    TextSizes textSize() const { return {}; }
    Shapes shapes() const { return {}; }
    FocusRing buttonFocusRing() const { return {3, 3, QColor(0xebc8b9)}; }
    FocusRing fieldFocusRing() const { return {2, 1, QColor(0xebc8b9)}; }
    FocusRing signInFocusRing() const { return {3, 5, QColor(0xad4326)}; }
    WidthBands bands() const { return {}; }
    SignInLayout signInLayout() const { return {}; }
    LoadingScreen loadingScreen() const { return {}; }
    Motion motion() const { return m_reducedMotion ? Motion::still() : Motion{}; }

    bool reducedMotion() const { return m_reducedMotion; }
    /// @brief Follows the person's system preference; decided once at start.
    void setReducedMotion(bool reduced);

Q_SIGNALS:
    void motionChanged();

private:
    explicit Theme(QObject *parent = nullptr);

    bool m_reducedMotion = false;
};

} // namespace style
