// SPDX-License-Identifier: GPL-3.0-or-later
// The system camera's frame source where no camera is attached, and how it tells a refusal from a failure.

#include "host/cameraframesource.h"

#include <QMediaDevices>
#include <QTest>

using host::CameraFrameSource;
using Failure = host::FrameSource::Failure;

// Failure is a column type in the table below, and QTest keeps column values by metatype, so the
// enum is declared to that system here, outside any namespace.
Q_DECLARE_METATYPE(Failure)

class TestCameraFrameSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noCameraIsUnavailable()
    {
        // The result without a camera can only be seen where none is attached. With one, open()
        // would depend on the device and on the system's permission.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        CameraFrameSource camera;
        const auto opened = QCoro::waitFor(camera.open());
        QVERIFY(!opened);
        QCOMPARE(opened.error(), Failure::Unavailable);
        QVERIFY(camera.currentFrame().isNull());
        // After the failed open there is no frame to show, and play() must finish with a failure
        // too: waitFor() blocks until the coroutine ends.
        QVERIFY(!QCoro::waitFor(camera.play(nullptr)));
    }

    void refusalToldApart_data()
    {
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<Failure>("failure");
        // The rows pair an error text with the kind it must give: wording about access or
        // permission means Refused, while a camera held by another application is Unavailable.
        QTest::addRow("not granted") << "Access to camera not granted" << Failure::Refused;
        QTest::addRow("denied") << "Camera access denied by the system" << Failure::Refused;
        QTest::addRow("permission") << "No permission to use the camera" << Failure::Refused;
        QTest::addRow("in use") << "The camera is in use by another application" << Failure::Unavailable;
        QTest::addRow("no text") << "" << Failure::Unavailable;
    }

    void refusalToldApart()
    {
        QFETCH(QString, errorText);
        QFETCH(Failure, failure);
        QCOMPARE(CameraFrameSource::classify(errorText), failure);
    }
};

QTEST_GUILESS_MAIN(TestCameraFrameSource)
#include "tst_cameraframesource.moc"
