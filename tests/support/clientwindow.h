// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The client as start-up builds it (the desktop host, the real services over the given settings, the real
// interface in its own window), and the sign-in a person makes in it.

#include "frame/connectedframe.h"
#include "host/desktophost.h"
#include "host/networkaccessfactory.h"
#include "interfacewindow.h"
#include "recordingopener.h"
#include "uidriver.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

namespace testsupport {

class ClientWindow
{
public:
    /// @param fragment the address fragment the client starts from ("" is the route "/")
    /// @param requestTimeLimit how long a request may go without progress (short where a test waits for it)
    explicit ClientWindow(const core::BuildSettings &settings, const QString &fragment = {},
                          std::chrono::milliseconds requestTimeLimit = frame::ConnectedFrame::defaultRequestTimeLimit)
        : m_desktop(settings.publicWebHost, std::make_unique<RecordingOpener>(&m_openedLinks)),
          m_connected(settings, m_desktop, fragment, requestTimeLimit), m_network(m_connected.allowedOrigins())
    {
        host::DesktopHost::setInstance(&m_desktop);
        m_engine.setNetworkAccessManagerFactory(&m_network);
        m_window = openInterface(m_engine, m_connected.frame());
        m_connected.frame().start();
    }
    ~ClientWindow() { host::DesktopHost::setInstance(nullptr); }
    ClientWindow(const ClientWindow &) = delete;
    ClientWindow &operator=(const ClientWindow &) = delete;

    /// @brief The window is on screen, has the keyboard and the session restore has finished.
    bool ready()
    {
        if (!m_window || !QTest::qWaitForWindowExposed(m_window))
            return false;
        m_window->requestActivate();
        return QTest::qWaitFor([this] { return !frame().loading(); });
    }

    frame::RouteFrame &frame() { return m_connected.frame(); }
    QQuickWindow *window() const { return m_window; }

private:
    QList<QUrl> m_openedLinks; ///< links go here, never to the system browser
    host::DesktopHost m_desktop;
    frame::ConnectedFrame m_connected;
    host::NetworkAccessFactory m_network;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

/// @brief Makes every warning of the current test function a failure (call it from init()): whatever the real
/// interface warns about, a view that cannot load a picture or a binding that fails, is a fault a person sees.
inline void failOnAnyWarning()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

/// @brief Fills in the sign-in form that shows and sends it with the Return key.
inline void signInWithForm(const UiDriver &ui, const QString &email, const QString &password)
{
    QTRY_VERIFY(ui.shows(QAccessible::Form, QStringLiteral("Sign in to Orvane.")));
    ui.type(ui.find(QAccessible::EditableText, QStringLiteral("Email address")), email);
    ui.type(ui.find(QAccessible::EditableText, QStringLiteral("Password")), password);
    ui.press(Qt::Key_Return);
}

} // namespace testsupport
