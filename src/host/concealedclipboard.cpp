// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/concealedclipboard.h"

#if defined(Q_OS_MACOS)
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QUtiMimeConverter>
#else
#include <QtGui/private/qmacmime_p.h>
#endif
#endif

namespace host {

namespace {

// Qt's Windows clipboard registers a MIME type of this form as the clipboard format named in quotes
// (QWindowsMime::registerMimeType), which is how registered formats are reached through QMimeData.
QString windowsFormat(QLatin1StringView name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

// The Windows history formats are read as a DWORD; zero says "no".
QByteArray windowsNo()
{
    return QByteArray(4, '\0');
}

#if defined(Q_OS_MACOS)

constexpr QLatin1StringView concealedPasteboardType{"org.nspasteboard.ConcealedType"};

// Qt puts a MIME type it has no converter for on the pasteboard as "com.trolltech.anymime.<type>", which no
// clipboard manager looks for; this converter puts the marker under the type they do look for.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
class ConcealedTypeConverter final : public QUtiMimeConverter
{
public:
    QString utiForMime(const QString &mime) const override
    {
        return mime == macConcealedMimeType ? QString(concealedPasteboardType) : QString();
    }
    QString mimeForUti(const QString &uti) const override
    {
        return uti == concealedPasteboardType ? QString(macConcealedMimeType) : QString();
    }
    QList<QByteArray> convertFromMime(const QString &mime, const QVariant &data, const QString &uti) const override
    {
        if (!canConvert(mime, uti))
            return {};
        return {data.toByteArray()};
    }
    QVariant convertToMime(const QString &mime, const QList<QByteArray> &data, const QString &uti) const override
    {
        if (!canConvert(mime, uti) || data.isEmpty())
            return {};
        return data.first();
    }
};
#else
// Before Qt 6.5 the converters are Qt's private QMacInternalPasteboardMime.
class ConcealedTypeConverter final : public QMacInternalPasteboardMime
{
public:
    ConcealedTypeConverter() : QMacInternalPasteboardMime(MIME_ALL) {}

    QString convertorName() override { return QStringLiteral("Orvane concealed type"); }
    bool canConvert(const QString &mime, QString flav) override
    {
        return mime == macConcealedMimeType && flav == concealedPasteboardType;
    }
    QString mimeFor(QString flav) override
    {
        return flav == concealedPasteboardType ? QString(macConcealedMimeType) : QString();
    }
    QString flavorFor(const QString &mime) override
    {
        return mime == macConcealedMimeType ? QString(concealedPasteboardType) : QString();
    }
    QVariant convertToMime(const QString &mime, QList<QByteArray> data, QString flav) override
    {
        if (!canConvert(mime, flav) || data.isEmpty())
            return {};
        return data.first();
    }
    QList<QByteArray> convertFromMime(const QString &mime, QVariant data, QString flav) override
    {
        if (!canConvert(mime, flav))
            return {};
        return {data.toByteArray()};
    }
};
#endif

#endif // Q_OS_MACOS

} // namespace

std::unique_ptr<QMimeData> concealedText(const QString &text, ClipboardPlatform platform)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    const QByteArray marker = QByteArrayLiteral("secret");
    switch (platform) {
    case ClipboardPlatform::FreeDesktop:
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), marker);
        break;
    case ClipboardPlatform::Windows:
        // The first asks every clipboard monitor to pass the content by (any data will do); the other two say
        // no to Windows' own clipboard history and cloud clipboard in the form those read.
        data->setData(windowsFormat(QLatin1StringView("ExcludeClipboardContentFromMonitorProcessing")), marker);
        data->setData(windowsFormat(QLatin1StringView("CanIncludeInClipboardHistory")), windowsNo());
        data->setData(windowsFormat(QLatin1StringView("CanUploadToCloudClipboard")), windowsNo());
        break;
    case ClipboardPlatform::MacOS:
        data->setData(QString(macConcealedMimeType), marker);
        break;
    }
    return data;
}

void registerConcealedFormats()
{
#if defined(Q_OS_MACOS)
    // Qt owns its converters from here on and deletes them when the application ends.
    [[maybe_unused]] static const bool registered = [] {
        new ConcealedTypeConverter;
        return true;
    }();
#endif
}

} // namespace host
