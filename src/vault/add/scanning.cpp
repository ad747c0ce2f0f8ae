// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/scanning.h"

#include "vault/add/scanningparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPluginLoader>

namespace vault::scanning {

namespace {

// Hands out the camera and the QR decoder from a plugin loaded at run time, with inert substitutes
// when it cannot be loaded. Both factories go through parts(), which searches once and keeps the
// answer. Without the plugin, callers still get an object, and meet the lack as a failure to open
// or a picture without a code.
Q_LOGGING_CATEGORY(lcScanning, "orvane.scanning")

class UnavailableCamera final : public host::FrameSource
{
public:
    // The co_return makes this a coroutine, so the failure arrives through the awaited task like
    // any other outcome.
    QCoro::Task<Outcome> open() override { co_return tl::unexpected(Failure::Unavailable); }
    QCoro::Task<Outcome> play(QObject *) override { co_return tl::unexpected(Failure::Unavailable); }
    QImage currentFrame() const override { return {}; }
    void stop() override {}
};

class NoDecoder final : public QrDecoder
{
public:
    std::optional<QString> decode(const QImage &) const override { return std::nullopt; }
};

/// The installed plugin beside the program's other libraries first, then the program's own folder and Qt's
/// plugin paths (QT_PLUGIN_PATH among them).
const ScanningParts *parts()
{
    // The lambda runs on the first call only. A null result is kept too, so a failed load is not
    // tried again, nor warned about again, until the program restarts.
    static const ScanningParts *const loaded = []() -> const ScanningParts * {
        static QPluginLoader loader;
        const QString installed = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QString::fromUtf8(ORVANE_PLUGIN_DIR "/orvane_scanning"));
        QStringList problems;
        for (const QString &name : {installed, QStringLiteral("orvane_scanning")}) {
            loader.setFileName(name);
            // The cast goes by the interface id, so a library that loads but does not offer
            // ScanningParts gives null and the next name is tried.
            if (auto *found = qobject_cast<ScanningParts *>(loader.instance()))
                return found;
            // Taken in each round because the loader reports only its latest error.
            problems.append(loader.errorString());
        }
        qCWarning(lcScanning, "The scanning plugin did not load, so no camera and no QR reading: %s",
                  qPrintable(problems.join(QLatin1String("; "))));
        return nullptr;
    }();
    return loaded;
}

} // namespace

std::unique_ptr<host::FrameSource> systemCamera()
{
    if (const ScanningParts *found = parts())
        return found->makeCamera();
    return std::make_unique<UnavailableCamera>();
}

std::unique_ptr<QrDecoder> qrDecoder()
{
    if (const ScanningParts *found = parts())
        return found->makeQrDecoder();
    return std::make_unique<NoDecoder>();
}

} // namespace vault::scanning
