// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin that brings the camera and the QR decoder; the client loads it on first need (see scanning.h).

#include "host/cameraframesource.h"
#include "vault/add/scanningparts.h"
#include "vault/qr/zxingqrdecoder.h"

#include <QObject>

namespace vault {

class ScanningPlugin final : public QObject, public ScanningParts
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvaneScanningParts_iid)
    Q_INTERFACES(vault::ScanningParts)

public:
    std::unique_ptr<host::FrameSource> makeCamera() const override
    {
        return std::make_unique<host::CameraFrameSource>();
    }
    std::unique_ptr<QrDecoder> makeQrDecoder() const override { return std::make_unique<ZxingQrDecoder>(); }
};

} // namespace vault

#include "scanningplugin.moc"
